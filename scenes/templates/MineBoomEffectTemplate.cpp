/*
 * Describes the blast of a mine as a template made on first use and shared afterwards. The root
 * makes the sound and times the end, while the child picture swells and fades and a burst throws
 * smaller copies of it.
 */
#include "scenes/templates/MineBoomEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"
#include "util/SfxPlay.h"

const engine::Template& MineBoomEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        root.AddComponent<SfxPlay>()->sfxType_ = SoundManager::SfxType::BombExplode;
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Grow(looks, 0.8f, 1.8f);
        // Alpha holds for 0.16 s and falls over the last 0.24 s while the scale still grows, so
        // the blast thins as it spreads.
        EffectClip::FadeOut(looks, 0.6f);
        EffectClip::Visual(root, SpriteNames::kFxMineBoom, EffectClip::kOrderCellEffect, std::move(looks));
        // Little flames thrown out of the blast, gone before the effect ends.
        EffectClip::Burst(root, SpriteNames::kFxMineBoom, 12, 2.2f, kLength * 0.9f, 0.26f,
                          EffectClip::kOrderCellEffect + 1);
    });
    return tpl;
}
