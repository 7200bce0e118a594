// An effect that ends when all of its particle systems have died; it watches them from its start.
#pragma once
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "stage/EffectBase.h"

class ParticleEffect : public EffectBase {
public:
    void SetParticleList(std::vector<engine::ParticleSystem*> list) { psList_ = std::move(list); }
    float Interval() const { return interval_; }
    void SetInterval(float s) { interval_ = s; }

protected:
    void Start() override;

private:
    float interval_ = 0.1f;
    std::vector<engine::ParticleSystem*> psList_;  // an empty list never ends by itself
};
