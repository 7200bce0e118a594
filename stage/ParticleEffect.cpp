/*
 * Starts the end watch once, so list and interval must be set before Start.
 */
#include "stage/ParticleEffect.h"

void ParticleEffect::Start() {
    if (!psList_.empty())
        StartRoutine(DestroyWhenParticlesEnd(psList_, interval_));
}
