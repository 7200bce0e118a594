// Names one started routine, so that its starter can stop it or ask whether it still runs.
#pragma once
#include <memory>

#include "engine/core/RoutineScheduler.h"

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine has finished, was stopped, or ended with its object.
    bool Running() const {
        const auto r = record_.lock();
        return r && r->Live();
    }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineScheduler::Record> record) : record_(std::move(record)) {}

    std::weak_ptr<RoutineScheduler::Record> record_;
};

}  // namespace engine
