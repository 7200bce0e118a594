// A routine: a coroutine that a component starts and that resumes between frames after its waits.
//
//   engine::Routine Blink(Image& img) {
//       for (int i = 0; i < 5; ++i) {
//           img.SetActive(true);
//           co_await engine::WaitForSeconds(1.0);
//           img.SetActive(false);
//           co_await engine::WaitForSeconds(0.2);
//       }
//   }
//   StartRoutine(Blink(caution_));
//
// A routine runs at once up to its first co_await. A timed wait resumes on the first later frame whose
// time has reached the start time plus the wait; every wait lasts at least until the next frame, except
// a WaitUntil whose predicate already holds. co_await of another routine runs it as a sub-routine and
// continues when it has finished.
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/Waits.h"

namespace engine {

class Clock;

class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for now: the innermost wait, when it awaits a sub-routine.
    struct Wake {
        enum class Kind { Frame, GameTime, RealTime, Until };
        Kind kind = Kind::Frame;
        double until = 0;  // deadline of a timed wait, on the clock kind names
        int frame = 0;     // frame in which the wait began; it is never over in that frame

        // Over by the clock; a WaitUntil's predicate still has its say.
        bool Due(const Clock& clock) const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Runs the routine up to its first wait; true when it has already finished (or is empty).
    bool Begin();
    // Resumes the routine if the wait it is in is over; true when it has finished.
    bool Advance(const Clock& clock);
    // Of a routine that has begun and not finished.
    Wake NextWake() const;

private:
    explicit Routine(Handle h) : handle_(h) {}
    static bool Advance(Handle h, const Clock& clock);

    Handle handle_;  // owned; empty once moved from
};

class Routine::promise_type {
public:
    ~promise_type();

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // The awaiter of a plain wait: suspends unless the wait is already over.
    struct Suspend {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    // The awaiter of a sub-routine: runs it at once and suspends only if it has not finished.
    struct Child {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitUntil w);
    Child await_transform(Routine&& sub) { return Child{std::exchange(sub.handle_, {})}; }

private:
    friend class Routine;
    using Kind = Wake::Kind;

    Suspend Wait(Kind kind, double until, std::function<bool()> predicate = {});
    bool WaitOver(const Clock& clock) const;

    Wake wake_;
    std::function<bool()> predicate_;  // of a WaitUntil
    Handle child_;                     // owned sub-routine being awaited, if any
};

}  // namespace engine
