// The engine without a window: null backends and a virtual clock stepped by exact frames of 1/60 s.
// The command-line tools run the game on it, and tests use it as their fixture.
#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(double step = VirtualClock::kDefaultStep);

    Engine& engine() { return engine_; }
    VirtualClock& clock() { return clock_; }

    void StepFrame() { engine_.RunFrame(); }
    void RunFrames(int count);
    // Frames until at least this much unscaled time has passed.
    void RunFor(double seconds);
    // Frames until the predicate holds (tested before each frame); false if it still does not once
    // maxSeconds of unscaled time have passed.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

private:
    Engine engine_;
    VirtualClock& clock_;  // owned by engine_
};

}  // namespace engine
