/*
 * Each step is the steady-clock time since the previous call or construction.
 */
#include "engine/core/RealClock.h"

namespace engine {

double RealClock::NextStep() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> step = now - last_;
    last_ = now;
    return step.count();
}

}  // namespace engine
