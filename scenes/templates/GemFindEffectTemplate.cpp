/*
 * Describes the effect of a revealed gem as a template made on first use and shared afterwards.
 * The root makes the sound and times the end, while a child picture pops and fades over the same
 * 0.4 seconds.
 */
#include "scenes/templates/GemFindEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"
#include "util/SfxPlay.h"

const engine::Template& GemFindEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        root.AddComponent<SfxPlay>()->sfxType_ = SoundManager::SfxType::GemFound;
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Pop(looks, 0.6f, 1.4f);
        // Alpha holds for 0.2 s, until the pop has settled at scale 1, and fades over the other
        // 0.2 s.
        EffectClip::FadeOut(looks, 0.5f);
        EffectClip::Visual(root, SpriteNames::kFxGemFind, EffectClip::kOrderCellEffect, std::move(looks));
        // Small gems scatter from the find and fade before the effect ends.
        EffectClip::Burst(root, SpriteNames::kGem, 8, 1.4f, kLength * 0.9f, 0.2f, EffectClip::kOrderCellEffect + 1);
    });
    return tpl;
}
