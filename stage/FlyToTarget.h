// Carries its object from where it was shown to a target in the world, after a pause and over a
// set time in game seconds, speeding up as it goes: dropped goods flying into the bar.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class FlyToTarget : public engine::Component {
public:
    // Timing, from the template.
    void SetTiming(float delay, float duration) {
        delay_ = delay;
        duration_ = duration;
    }
    // Starts the flight from the object's position now; z stays.
    void Fly(engine::Vector3 target);
    // Game time at which Fly was called.
    double ShownAt() const { return shownAt_; }

protected:
    void Update() override;
    bool UpdateIdle() const override { return !flying_; }

private:
    engine::Vector3 from_;
    engine::Vector3 to_;
    float delay_ = 0;
    float duration_ = 1;  // > 0
    double elapsed_ = 0;
    double shownAt_ = 0;
    bool flying_ = false;
};
