/*
 * Makes a shared effect template from two clips: one on the root that reports the end, and one
 * that grows and fades the picture.
 */
#include "scenes/templates/SafeOpenEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& SafeOpenEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        // Same name and length as the root's clip, so picture and ending run side by side; it is
        // shaped fully before being moved into the visual.
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Grow(looks, 0.5f, 1.2f);
        EffectClip::FadeOut(looks, 0.4f);
        EffectClip::Visual(root, SpriteNames::kFxSafeOpen, EffectClip::kOrderCellEffect, std::move(looks));
    });
    return tpl;
}
