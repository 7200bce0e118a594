#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

template <class Step>
void RoutineScheduler::Run(Record& record, Step step) {
    record.running = true;
    const bool finished = step(record.routine);
    record.running = false;
    if (finished || record.ended) {
        record.ended = true;
        record.routine = Routine();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto record = std::make_shared<Record>(Record{&owner, std::move(routine)});
    records_.push_back(record);
    Run(*record, [](Routine& r) { return r.Begin(); });
    return RoutineHandle(record);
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
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Record> r = records_[i];  // the list may grow while r runs
        if (r->Live() && !r->owner->gameObject().IsDestroying())
            Run(*r, [&clock](Routine& routine) { return routine.Advance(clock); });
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
