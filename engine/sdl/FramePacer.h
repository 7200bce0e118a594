// Holds a window's frames to its display's refresh rate when presenting does not wait for the
// display (the software renderer, or vsync refused): after each frame it sleeps until the next
// frame time instead of starting the next frame at once and keeping a core busy. A frame that
// overruns its time lets the next one start at once, and the schedule goes on from there, so that
// a slow frame is not followed by a burst of quick ones catching up.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Window;

namespace engine::sdl {

class FramePacer {
public:
    // Where the time comes from: a tick count, its rate, and a sleep of whole milliseconds.
    struct TimeSource {
        std::function<std::uint64_t()> now;
        std::uint64_t ticksPerSecond = 1000;
        std::function<void(std::uint32_t milliseconds)> sleep;
    };

    static constexpr int kDefaultRate = 60;

    FramePacer(int refreshRate, TimeSource time);
    // SDL's performance counter and SDL_Delay at the refresh rate of the window's display.
    static std::unique_ptr<FramePacer> ForWindow(SDL_Window* window);
    // The rate a display reports, or 60 when it tells none (0) or nonsense.
    static int RateOrDefault(int reported);

    // After a frame: waits until the next frame may start.
    void Wait();

    // When the frame after the one that started at `start` may start, the last frame having ended
    // at `now`: one period later, or at once (`now`) when that time has already passed.
    static std::uint64_t NextStart(std::uint64_t start, std::uint64_t now, std::uint64_t period);

    std::uint64_t period() const { return period_; }
    int refreshRate() const { return rate_; }

private:
    int rate_;
    TimeSource time_;
    std::uint64_t period_;
    std::uint64_t start_ = 0;  // when the current frame was allowed to start
    bool started_ = false;
};

}  // namespace engine::sdl
