// The engine without a window: null backends and a virtual clock stepped by exact frames of 1/60 s.
// The command-line tools run the game on it, and tests use it as their fixture.
//
// Its engine is made from the def given, with headless defaults where the def leaves a choice: the
// virtual clock (always), a memory store (the def's default), and a calendar that starts on
// 1 January 2025 at midnight and moves on with the virtual clock, so that every date a run shows
// is the same on every run.
//
// Asked to, it passes over the frames that have nothing to do (see Engine): the clock moves through
// them as through any frame and nothing runs, so every frame count, time and result is the same as
// when each frame runs, and a long wait costs little more than its wake-ups.
#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"

namespace engine {

class HeadlessRunner {
public:
    // The def's clock must be left empty: the runner's is a virtual one of this step.
    explicit HeadlessRunner(EngineDef def = {}, double step = VirtualClock::kDefaultStep);

    // The calendar described above, on the current engine's clock.
    static DateTime VirtualCalendar();
    static constexpr int kCalendarYear = 2025;

    Engine& engine() { return engine_; }
    VirtualClock& clock() { return clock_; }

    // Off by default: a test steps every frame unless it asks.
    void SetPassIdleFrames(bool on) { passIdle_ = on; }
    bool PassesIdleFrames() const { return passIdle_; }

    // The next frame: run, or passed over when passing is on and it has nothing to do.
    void StepFrame();
    void RunFrames(int count);
    // Frames until at least this much unscaled time has passed.
    void RunFor(double seconds);
    // Frames until the predicate holds (tested before each frame); false if it still does not once
    // maxSeconds of unscaled time have passed.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

private:
    Engine engine_;
    VirtualClock& clock_;  // owned by engine_
    bool passIdle_ = false;
};

}  // namespace engine
