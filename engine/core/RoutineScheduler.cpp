#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Waits.h"

namespace engine {

template <class Step>
void RoutineScheduler::Run(Record& record, Step step) {
    record.running = true;
    const bool finished = step(record.routine);
    record.running = false;
    if (finished || record.ended) {
        record.ended = true;
        record.routine = Routine();
    } else {
        record.wake = record.routine.NextWake();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto record = std::make_shared<Record>(Record{&owner, std::move(routine)});
    records_.push_back(record);
    Run(*record, [](Routine& r) { return r.Begin(); });
    if (record->Live())
        Note(record->wake);
    return RoutineHandle(record);
}

RoutineScheduler::Wakes RoutineScheduler::NoWakes() {
    constexpr double never = std::numeric_limits<double>::infinity();
    return Wakes{false, never, never};
}

void RoutineScheduler::Note(const Routine::Wake& wake) {
    switch (wake.kind) {
    case Routine::Wake::Kind::Frame:
    case Routine::Wake::Kind::Until: wakes_.eachFrame = true; break;
    case Routine::Wake::Kind::GameTime: wakes_.gameTime = std::min(wakes_.gameTime, wake.until); break;
    case Routine::Wake::Kind::RealTime: wakes_.realTime = std::min(wakes_.realTime, wake.until); break;
    }
}

bool RoutineScheduler::NeedsFrame(const Clock& clock) const {
    // The same test as a wait's own, on the earliest deadline of each clock.
    return wakes_.eachFrame || clock.time() >= wakes_.gameTime - kWaitTolerance ||
           clock.unscaledTime() >= wakes_.realTime - kWaitTolerance;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (const auto record = handle.record_.lock(); record && record->Live())
        Stop(*record);
}

void RoutineScheduler::Stop(Record& record) {
    record.ended = true;
    if (!record.running)
        record.routine = Routine();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // By index: a stopped routine's locals may start new routines as they go.
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->owner == &owner && records_[i]->Live())
            Stop(*records_[i]);
}

void RoutineScheduler::ResumeAll(const Clock& clock) {
    // Routines started during this pass wait for the next frame, so the walk stops at today's count.
    // No record is freed before the pass ends, so r outlives its run though the list may grow. The
    // wakes are made anew on the way (those started meanwhile note theirs as they start), those of
    // objects being destroyed too: an object can still leave a doomed tree.
    wakes_ = NoWakes();
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.Live() && r.wake.Due(clock) && !r.owner->gameObject().IsDestroying())
            Run(r, [&clock](Routine& routine) { return routine.Advance(clock); });
        if (r.Live())
            Note(r.wake);
    }
    std::erase_if(records_, [](const auto& r) { return !r->Live(); });
}

void RoutineScheduler::EndRoutinesOfDestroyed() {
    std::vector<std::shared_ptr<Record>> doomed;
    std::erase_if(records_, [&doomed](const auto& r) {
        if (!r->owner->gameObject().IsDestroying())
            return false;
        doomed.push_back(r);
        return true;
    });
    // Frames are destroyed only once the list is settled, since their locals run code as they go.
    for (const auto& r : doomed) {
        r->ended = true;
        r->routine = Routine();
    }
}

}  // namespace engine
