#include "engine/core/HeadlessRunner.h"

#include <memory>

#include "engine/core/Waits.h"

namespace engine {

HeadlessRunner::HeadlessRunner(double step)
    : engine_(std::make_unique<VirtualClock>(step)), clock_(static_cast<VirtualClock&>(engine_.clock())) {}

void HeadlessRunner::StepFrame() {
    if (passIdle_)
        engine_.RunFrameUnlessIdle();
    else
        engine_.RunFrame();
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        StepFrame();
}

void HeadlessRunner::RunFor(double seconds) {
    const double end = clock_.unscaledTime() + seconds;
    while (clock_.unscaledTime() < end - kWaitTolerance)
        StepFrame();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = clock_.unscaledTime() + maxSeconds;
    while (!predicate()) {
        if (clock_.unscaledTime() >= end - kWaitTolerance)
            return false;
        StepFrame();
    }
    return true;
}

}  // namespace engine
