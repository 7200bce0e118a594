// The wall clock for the windowed game; the only place the engine reads real time.
#pragma once
#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

class RealClock final : public Clock {
public:
    RealClock() : last_(std::chrono::steady_clock::now()) {}

protected:
    double NextStep() override;

private:
    std::chrono::steady_clock::time_point last_;  // start of the previous frame
};

}  // namespace engine
