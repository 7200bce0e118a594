/*
 * Polls the particle system from a routine started at each enable; the first look comes after one
 * full interval, and an object without a particle system is destroyed too.
 */
#include "util/AutoDestroyParticle.h"

#include "engine/fx/ParticleSystem.h"

void AutoDestroyParticle::OnEnable() { checking_ = StartRoutine(CheckIfAlive()); }

engine::Routine AutoDestroyParticle::CheckIfAlive() {
    while (true) {
        co_await engine::WaitForSeconds(kCheckInterval);
        const auto* ps = GetComponent<engine::ParticleSystem>();
        if (!ps || !ps->IsAlive(true)) {
            gameObject().Destroy();
            co_return;
        }
    }
}
