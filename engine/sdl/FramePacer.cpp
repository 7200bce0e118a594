/*
 * Holds a loop to a steady rate: each Wait sleeps until one period after the previous start, using
 * a clock and a sleep function that are passed in, with SDL's supplied by ForWindow.
 */
#include "engine/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

FramePacer::FramePacer(int refreshRate, TimeSource time)
    : rate_(RateOrDefault(refreshRate)), time_(std::move(time)),
      period_(std::max<std::uint64_t>(1, time_.ticksPerSecond / static_cast<std::uint64_t>(rate_))) {}

// ForWindow passes 0 when the display mode cannot be read, which ends up at the default here.
int FramePacer::RateOrDefault(int reported) { return reported >= 10 && reported <= 1000 ? reported : kDefaultRate; }

std::unique_ptr<FramePacer> FramePacer::ForWindow(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int rate = window && SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
    TimeSource time;
    time.now = [] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); };
    time.ticksPerSecond = std::max<std::uint64_t>(1, SDL_GetPerformanceFrequency());
    time.sleep = [](std::uint32_t ms) { SDL_Delay(ms); };
    return std::make_unique<FramePacer>(rate, std::move(time));
}

std::uint64_t FramePacer::NextStart(std::uint64_t start, std::uint64_t now, std::uint64_t period) {
    // With start 100 and period 16, now 110 gives 116, but now 130 gives 130: missed frames are
    // dropped, not caught up.
    const std::uint64_t next = start + period;
    return now >= next ? now : next;
}

void FramePacer::Wait() {
    const std::uint64_t now = time_.now();
    if (!started_) {
        // The schedule begins with the first frame shown.
        started_ = true;
        start_ = now;
        return;
    }
    start_ = NextStart(start_, now, period_);
    const std::uint64_t perMs = std::max<std::uint64_t>(1, time_.ticksPerSecond / 1000);
    for (std::uint64_t t = now; t < start_; t = time_.now()) {
        // Rounded up: a little late keeps the schedule, as the next start counts from this one.
        const std::uint64_t ms = (start_ - t + perMs - 1) / perMs;
        // One sleep lasts at most a second; the loop then reads the clock again.
        time_.sleep(static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, 1000)));
    }
}

}  // namespace engine::sdl
