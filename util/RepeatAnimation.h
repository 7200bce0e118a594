// An idle animation played again and again, with a random pause of delayTimeMin … delayTimeMax
// seconds before each play. The clip reports its end with the event "OnAnimationEnd".
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

class RepeatAnimation : public engine::Component {
public:
    std::string animationName;
    float delayTimeMin = 5;
    float delayTimeMax = 10;

    // The clip's end: the next pause starts.
    void OnAnimationEnd();
    // The pause drawn last (seconds).
    double LastDelay() const { return lastDelay_; }

protected:
    void Awake() override;
    void Start() override { OnAnimationEnd(); }

private:
    engine::Routine WaitAndPlay(double delay);

    // The pauses are only looks: their generator stays out of the seed source's sequence, so that a
    // replayed attempt (a master seed) deals the same boards whichever idle animations are on screen.
    static std::uint64_t IdleSeed();
    engine::Random random_{IdleSeed()};
    engine::RoutineHandle waiting_;
    double lastDelay_ = 0;
};
