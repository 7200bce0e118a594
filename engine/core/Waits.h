// What a routine can wait for; each type names the clock it waits on.
#pragma once
#include <functional>
#include <utility>

namespace engine {

// Times are compared with this much slack, so that 0.05 s is reached on the third frame of 1/60 s.
inline constexpr double kWaitTolerance = 1e-6;

// s seconds of game time: slows with the time scale and stops at scale 0.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
};

// s seconds of unscaled time: runs on while the game is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
};

// The next frame.
struct NextFrame {};

// Until the predicate holds; it is tested at once, then once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

}  // namespace engine
