/*
 * Drives coroutines through their waits. A co_await either goes on at once or leaves a wake or a
 * child in the promise; Advance later follows the children down to the innermost wait and resumes
 * outwards as they finish. A Routine owns its frame and a promise owns its child's, so destroying
 * the outermost one frees the whole chain.
 */
#include "engine/core/Routine.h"

#include <cassert>
#include <exception>

#include "engine/core/Engine.h"

namespace engine {
namespace {

const Clock& RunningClock() {
    const Engine* e = Engine::Current();
    assert(e && "a routine waits only while an engine runs");
    return e->clock();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::Begin() {
    if (!handle_)
        return true;
    // The coroutine is created suspended, so this first resume is what starts its body.
    handle_.resume();
    return handle_.done();
}

bool Routine::Advance(const Clock& clock) { return !handle_ || Advance(handle_, clock); }

bool Routine::Advance(Handle h, const Clock& clock) {
    promise_type& p = h.promise();
    if (p.child_) {
        if (!Advance(p.child_, clock))
            return false;
        // child_ is emptied before the parent resumes, because the parent may at once await
        // another sub-routine and store it there. The parent goes on in the same call, so a
        // finished child costs no extra frame.
        std::exchange(p.child_, {}).destroy();
    } else if (!p.WaitOver(clock)) {
        return false;
    }
    h.resume();
    return h.done();
}

Routine::promise_type::~promise_type() {
    if (child_)
        child_.destroy();
}

// An exception that leaves a routine's body ends the program.
void Routine::promise_type::unhandled_exception() { std::terminate(); }

bool Routine::promise_type::Child::await_suspend(Handle parent) {
    child.resume();
    // Returning false resumes the parent immediately. The finished child was never stored in the
    // promise, so it is destroyed here.
    if (child.done()) {
        child.destroy();
        return false;
    }
    parent.promise().child_ = child;
    return true;
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    return Wait(Kind::GameTime, RunningClock().time() + w.seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Wait(Kind::RealTime, RunningClock().unscaledTime() + w.seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) { return Wait(Kind::Frame, 0); }

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    // An empty predicate counts as holding, since calling an empty std::function would throw.
    if (!w.predicate || w.predicate())
        return Suspend{true};
    return Wait(Kind::Until, 0, std::move(w.predicate));
}

Routine::promise_type::Suspend Routine::promise_type::Wait(Kind kind, double until, std::function<bool()> predicate) {
    wake_ = Wake{kind, until, RunningClock().frameCount()};
    predicate_ = std::move(predicate);
    return Suspend{false};
}

bool Routine::promise_type::WaitOver(const Clock& clock) const {
    // Due comes first, so the predicate is not called again in the frame where the wait began.
    return wake_.Due(clock) && (wake_.kind != Kind::Until || predicate_());
}

bool Routine::Wake::Due(const Clock& clock) const {
    // Even a wait of zero seconds begun in frame 7 ends in frame 8 at the earliest.
    if (clock.frameCount() <= frame)
        return false;
    switch (kind) {
        case Kind::Frame:
        case Kind::Until:
            return true;
        case Kind::GameTime:
            return clock.time() >= until - kWaitTolerance;
        case Kind::RealTime:
            return clock.unscaledTime() >= until - kWaitTolerance;
    }
    return true;
}

Routine::Wake Routine::NextWake() const {
    assert(handle_ && !handle_.done() && "only a waiting routine has a wake");
    Handle h = handle_;
    // A parent's own wake_ is out of date while it has a child, so only the innermost one counts.
    while (h.promise().child_)
        h = h.promise().child_;
    return h.promise().wake_;
}

}  // namespace engine
