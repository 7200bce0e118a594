/*
 * Keeps only a flag and a start time in game time, so effects stand still while the time scale is
 * 0. A system that has run out leaves playing_ set; ask isPlaying() rather than the flag.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    startTime_ = Time::time();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

double ParticleSystem::elapsed() const { return Time::time() - startTime_; }

bool ParticleSystem::isPlaying() const {
    // Worked out when asked: no per-frame cost for the many systems a board holds.
    return playing_ && (loop || elapsed() < duration - kWaitTolerance);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isPlaying())
        return true;
    if (!withChildren)
        return false;
    // This system was already tested above, so it is passed over here.
    for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (p != this && p->isPlaying())
            return true;
    return false;
}

}  // namespace engine
