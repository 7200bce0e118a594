// An animated effect that starts particle systems from its clip ("PlayParticle" with an index) and
// ends once they have all died ("CheckParticleEnd").
#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "stage/AnimationEffect.h"

class AniWithParticleEffect : public AnimationEffect {
public:
    AniWithParticleEffect();

    void PlayParticle(int index);
    void CheckParticleEnd();

    std::vector<engine::ParticleSystem*>& ParticleList() { return particleList_; }
    void SetParticleList(std::vector<engine::ParticleSystem*> list) { particleList_ = std::move(list); }
    float Interval() const { return interval_; }
    void SetInterval(float s) { interval_ = s; }

private:
    engine::Routine WaitParticlesEnd();

    std::vector<engine::ParticleSystem*> particleList_;  // systems on this object's tree
    float interval_ = 0.1f;
};
