// Removes a particle effect's object once its particles, children included, have all died; checked
// every 0.5 s from each activation.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

class AutoDestroyParticle : public engine::Component {
public:
    static constexpr double kCheckInterval = 0.5;

protected:
    void OnEnable() override;
    // Routines outlive a deactivation here; a hidden (pooled) effect must not be removed.
    void OnDisable() override { StopRoutine(checking_); }

private:
    engine::Routine CheckIfAlive();

    engine::RoutineHandle checking_;
};
