/*
 * Makes the shared flash template: the root's clip reports the end while a second clip of equal
 * length grows and fades the picture. It uses UiVisual with a size of its own, 96 by 96, as it
 * belongs to the interface.
 */
#include "scenes/templates/StarLineEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& StarLineEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Grow(looks, 0.5f, 2.0f);
        EffectClip::FadeOut(looks, 0.6f);
        EffectClip::UiVisual(root, SpriteNames::kFxStarLine, {96, 96}, std::move(looks));
    });
    return tpl;
}
