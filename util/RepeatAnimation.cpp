#include "util/RepeatAnimation.h"

#include "engine/core/Engine.h"
#include "engine/fx/Animator.h"

namespace {

// Per engine, so that a run's idle animations do not depend on the runs before it.
struct IdleSeeds {
    std::uint64_t next = 0x5DEECE66DULL;
};

}  // namespace

std::uint64_t RepeatAnimation::IdleSeed() {
    // Each animation its own stream: a fixed start stepped by an odd constant.
    std::uint64_t& next = engine::Engine::Required("RepeatAnimation").Service<IdleSeeds>().next;
    next += 0x9E3779B97F4A7C15ULL;
    return next;
}

void RepeatAnimation::Awake() {
    OnMessage("OnAnimationEnd", [this](const engine::MessageArg&) { OnAnimationEnd(); });
}

void RepeatAnimation::OnAnimationEnd() {
    lastDelay_ = delayTimeMin + random_.NextDouble() * (delayTimeMax - delayTimeMin);
    // One pause at a time: an end reported while waiting starts the pause over.
    StopRoutine(waiting_);
    waiting_ = StartRoutine(WaitAndPlay(lastDelay_));
}

engine::Routine RepeatAnimation::WaitAndPlay(double delay) {
    co_await engine::WaitForSeconds(delay);
    if (auto* animator = GetComponent<engine::Animator>())
        animator->Play(animationName);
}
