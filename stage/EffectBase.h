// A short-lived effect object that reports its end to its owner and then removes itself.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "stage/EffectType.h"
#include "stage/IEffectOwner.h"

namespace engine {
class ParticleSystem;
}

class EffectBase : public engine::Component {
public:
    // A component owner is watched, so that a report to one already destroyed is dropped.
    void SetOwner(IEffectOwner* owner);
    // The owner, or null when there is none or it has been destroyed.
    IEffectOwner* Owner() const;
    ::EffectType GetEffectType() const { return effectType_; }
    void SetEffectType(::EffectType et) { effectType_ = et; }
    int EffectValue() const { return effectValue_; }
    void SetEffectValue(int v) { effectValue_ = v; }
    bool DestroySelfOnEnd() const { return destroySelf_; }
    void SetDestroySelf(bool on) { destroySelf_ = on; }

    // Tells the owner, then removes the object unless told to stay.
    void DestroyProcess();

protected:
    // The owner only, without removing anything.
    void Report(::EffectType et, int value) const;
    // Tests `systems` at once and then every `interval` seconds; once none is alive, ends the
    // effect. Both are the caller's fields, read at each test, so later changes to them count.
    engine::Routine DestroyWhenParticlesEnd(const std::vector<engine::ParticleSystem*>& systems,
                                            const float& interval);

    IEffectOwner* owner_ = nullptr;  // not owned
    engine::WeakRef<engine::Component> ownerLife_;  // set when the owner is a component
    bool ownerIsComponent_ = false;
    ::EffectType effectType_ = ::EffectType::EffectType_None;
    int effectValue_ = 0;
    bool destroySelf_ = true;
};
