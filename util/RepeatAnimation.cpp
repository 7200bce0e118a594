#include "util/RepeatAnimation.h"

#include "engine/fx/Animator.h"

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
