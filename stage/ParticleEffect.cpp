#include "stage/ParticleEffect.h"

#include "engine/core/Waits.h"

void ParticleEffect::Start() {
    if (!psList_.empty())
        StartRoutine(WatchParticles());
}

engine::Routine ParticleEffect::WatchParticles() {
    for (;;) {
        bool alive = false;
        for (const engine::ParticleSystem* ps : psList_)
            if (ps && ps->IsAlive()) {
                alive = true;
                break;
            }
        if (!alive) {
            DestroyProcess();
            co_return;
        }
        co_await engine::WaitForSeconds(interval_);
    }
}
