/*
 * Defines the effect of a cell opening: the root's clip reports the end while a child picture
 * swells to 1.3 times its size.
 */
#include "scenes/templates/CellOpenEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& CellOpenEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Grow(looks, 1.0f, 1.3f);
        // A fade share of 1 puts the hold key at time 0, so the picture starts to fade at once.
        EffectClip::FadeOut(looks, 1.0f);
        EffectClip::Visual(root, SpriteNames::kFxOpen, EffectClip::kOrderCellEffect, std::move(looks));
    });
    return tpl;
}
