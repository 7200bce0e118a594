// The frame clock: game time that scales and pauses, unscaled time that does not, and the tick count.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // Moves to the next frame by the step the concrete clock measures or is given.
    void BeginFrame();

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale);  // below 0 counts as 0
    // Frames begun so far; 0 before the first frame.
    int frameCount() const { return frameCount_; }
    // Whole milliseconds of unscaled time, the game's "system tick count".
    std::int64_t TickCount() const;

protected:
    // Unscaled seconds since the previous frame.
    virtual double NextStep() = 0;

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    int frameCount_ = 0;
};

}  // namespace engine
