/*
 * Clip messages start single particle systems, and a last one starts the wait that ends the
 * effect.
 */
#include "stage/AniWithParticleEffect.h"

#include "engine/core/Waits.h"

AniWithParticleEffect::AniWithParticleEffect() {
    OnMessage("PlayParticle", [this](const engine::MessageArg& arg) { PlayParticle(static_cast<int>(arg.Int())); });
    OnMessage("CheckParticleEnd", [this](const engine::MessageArg&) { CheckParticleEnd(); });
}

void AniWithParticleEffect::PlayParticle(int index) {
    // An index outside the list or an empty slot ends the call here, so nothing plays and nothing
    // is reported.
    if (index < 0 || index >= static_cast<int>(particleList_.size()) || !particleList_[static_cast<std::size_t>(index)])
        return;
    particleList_[static_cast<std::size_t>(index)]->Play();
    // The switch item's wait ends when its particles start, not when the object goes.
    if (effectType_ == ::EffectType::EffectType_Item_Switch)
        Report(::EffectType::EffectType_Item_Switch, effectValue_);
}

void AniWithParticleEffect::CheckParticleEnd() { StartRoutine(WaitParticlesEnd()); }

engine::Routine AniWithParticleEffect::WaitParticlesEnd() {
    // One interval, 0.1 s by default, passes before DestroyWhenParticlesEnd gets the list.
    co_await engine::WaitForSeconds(interval_);
    co_await DestroyWhenParticlesEnd(particleList_, interval_);
}
