#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::BeginFrame() {
    unscaledDeltaTime_ = std::max(0.0, NextStep());
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::SetTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

std::int64_t Clock::TickCount() const {
    // A microsecond of slack, so that three frames of 1/60 s read 50 ms and not 49.
    return static_cast<std::int64_t>(std::floor(unscaledTime_ * 1000.0 + 1e-3));
}

}  // namespace engine
