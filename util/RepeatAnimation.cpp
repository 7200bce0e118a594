#include "util/RepeatAnimation.h"

#include "engine/fx/Animator.h"

std::uint64_t RepeatAnimation::IdleSeed() {
    // Each animation its own stream: a fixed start stepped by an odd constant.
    static std::uint64_t next = 0x5DEECE66DULL;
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
