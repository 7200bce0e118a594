/*
 * Builds, once, the template of a short flash made of three pieces: a clip of events on the root,
 * a clip of looks for the picture, and a particle system. The events clip drives the root's
 * AniWithParticleEffect, which starts the sparks it was given and later checks whether they have
 * ended.
 */
#include "scenes/templates/SwitchEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AniWithParticleEffect.h"
#include "util/SfxPlay.h"

const engine::Template& SwitchEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        auto* fx = root.AddComponent<AniWithParticleEffect>();
        root.AddComponent<SfxPlay>()->sfxType_ = SoundManager::SfxType::ItemUse;
        // The particles, not the clip, end this effect: no "DestroySelf".
        engine::AnimationClip events = EffectClip::Looks(kName, kCheckEndAt);
        // A spark born at 0.05 s lives 0.35 s, until 0.4 s, so the check at 0.3 s still finds
        // sparks alive.
        events.events.push_back({kParticleAt, "PlayParticle", 0});
        events.events.push_back({kCheckEndAt, "CheckParticleEnd", 0});
        EffectClip::PlayOnWake(root, std::move(events));

        engine::AnimationClip looks = EffectClip::Looks(kName, kCheckEndAt);
        EffectClip::Pop(looks, 0.4f, 1.4f);
        EffectClip::FadeOut(looks, 0.5f);
        EffectClip::Visual(root, SpriteNames::kFxSwitch, EffectClip::kOrderCellEffect, std::move(looks));

        engine::GameObject* sparks = engine::GameObject::Create("Sparks", &root);
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->duration = kSparkSeconds;
        // A ring of little stars flung off the turning cell.
        ps->sprite = SpriteNames::kSmallStarOn;
        ps->count = 10;
        ps->startSpeed = 1.8f;
        ps->startLifetime = kSparkSeconds;
        ps->startSize = 0.22f;
        // One above the cell picture's order, so the stars are drawn over it.
        ps->sortingOrder = EffectClip::kOrderCellEffect + 1;
        // Only a system in this list belongs to the effect's component; its place, 0, is the
        // number "PlayParticle" passes.
        fx->SetParticleList({ps});
    });
    return tpl;
}
