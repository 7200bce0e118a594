/*
 * Defines a burst whose root times its removal while a child picture pops and fades.
 */
#include "scenes/templates/BigStarEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& BigStarEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        // Over 0.5 seconds the scale peaks at 0.15 and settles at 0.25, exactly when the fade over
        // the last half begins.
        EffectClip::Pop(looks, 0.2f, 1.6f);
        EffectClip::FadeOut(looks, 0.5f);
        EffectClip::UiVisual(root, SpriteNames::kFxBigStar, {256, 256}, std::move(looks));
    });
    return tpl;
}
