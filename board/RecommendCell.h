// The marker that recommends a safe cell after a while without a click.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class ParticleSystem;
}

class RecommendCell : public engine::Component {
public:
    // Stores both and hides the marker.
    void Init(bool activate, int waitTick);
    // On for the stage, hidden, and waitTick_ ms have passed since StartWaitTick.
    bool IsRecommendable() const;
    // At (pos.x, pos.y, its own z), playing its particles; nothing when already shown.
    void Show(engine::Vector3 pos);
    void Hide();
    bool IsShown() const;

    std::int64_t StartWaitTick() const { return startWaitTick_; }
    void SetStartWaitTick(std::int64_t tick) { startWaitTick_ = tick; }
    bool Activated() const { return activate_; }
    int WaitTick() const { return waitTick_; }

    // Set by the scene; else the first particle system on the marker or below it.
    engine::ParticleSystem* particle_ = nullptr;

private:
    engine::ParticleSystem* Particle();

    bool activate_ = false;
    int waitTick_ = 10000;  // ms without a click before a recommendation
    std::int64_t startWaitTick_ = 0;
};
