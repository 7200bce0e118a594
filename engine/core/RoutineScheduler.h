// Keeps the running routines of every component and resumes them once per frame, in start order.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;
class RoutineHandle;

class RoutineScheduler {
public:
    struct Record {
        Component* owner;  // valid while the record is listed: records go before their owner does
        Routine routine;
        Routine::Wake wake;    // of the wait it is in, while live and not running
        bool running = false;  // its code is on the stack; its frame must not be destroyed now
        bool ended = false;    // finished or stopped; its frame is gone

        bool Live() const { return !ended; }
    };

    // Registers the routine under its owner and runs it up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends the routine; it is never resumed again. Safe from inside the routine itself.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);

    // Resumes every routine whose wait is over, except those of objects being destroyed.
    void ResumeAll(const Clock& clock);
    // Some routine's wait may be over in the frame the clock is on, or some waits frame by frame.
    bool NeedsFrame(const Clock& clock) const;
    // Ends the routines of objects being destroyed, before those objects are freed.
    void EndRoutinesOfDestroyed();
    void Clear() { records_.clear(); }

private:
    void Stop(Record& record);
    // Runs one step of the routine (its start, or a resume) and ends it if it finished or was
    // stopped meanwhile.
    template <class Step>
    void Run(Record& record, Step step);

    // What the live routines wait for, never later than the truth: made anew by each pass, and
    // brought forward by each start (a stop leaves it early, which only costs a frame).
    struct Wakes {
        bool eachFrame = false;  // a NextFrame or a WaitUntil
        double gameTime;         // the earliest deadline on game time; infinity for none
        double realTime;         // on unscaled time
    };
    static Wakes NoWakes();
    void Note(const Routine::Wake& wake);

    std::vector<std::shared_ptr<Record>> records_;  // in start order
    Wakes wakes_ = NoWakes();
};

}  // namespace engine
