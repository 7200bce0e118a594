/*
 * Ends an effect by reporting to its owner first and destroying its object second, with the
 * owner's lifetime watched where possible.
 */
#include "stage/EffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/fx/ParticleSystem.h"

void EffectBase::SetOwner(IEffectOwner* owner) {
    owner_ = owner;
    auto* component = dynamic_cast<engine::Component*>(owner);
    // An empty weak reference alone could mean a destroyed owner or one that is no component; this
    // flag tells them apart.
    ownerIsComponent_ = component != nullptr;
    ownerLife_ = component;
}

IEffectOwner* EffectBase::Owner() const {
    if (ownerIsComponent_ && !ownerLife_)
        return nullptr;  // the owner went before its effect
    return owner_;
}

void EffectBase::Report(::EffectType et, int value) const {
    if (IEffectOwner* owner = Owner())
        owner->OnDestroyEffectObject(et, value);
}

void EffectBase::DestroyProcess() {
    Report(effectType_, effectValue_);
    if (destroySelf_)
        gameObject().Destroy();
}

engine::Routine EffectBase::DestroyWhenParticlesEnd(const std::vector<engine::ParticleSystem*>& systems,
                                                    const float& interval) {
    for (;;) {
        bool alive = false;
        // Null entries count as finished, so an empty list ends the effect at the first test.
        for (const engine::ParticleSystem* ps : systems)
            if (ps && ps->IsAlive()) {
                alive = true;
                break;
            }
        if (!alive) {
            DestroyProcess();
            co_return;
        }
        co_await engine::WaitForSeconds(interval);
    }
}
