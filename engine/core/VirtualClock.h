// A clock that advances by exact steps, for tests, replays and the command-line tools.
#pragma once
#include "engine/core/Clock.h"

namespace engine {

class VirtualClock final : public Clock {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit VirtualClock(double step = kDefaultStep) : step_(step) {}

    double Step() const { return step_; }
    void SetStep(double seconds) { step_ = seconds; }

protected:
    double NextStep() override { return step_; }

private:
    double step_;  // unscaled seconds per frame
};

}  // namespace engine
