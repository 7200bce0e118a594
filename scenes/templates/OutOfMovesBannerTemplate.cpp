#include "scenes/templates/OutOfMovesBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& OutOfMovesBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Pop(looks, 0.2f, 1.15f);
        EffectClip::FadeOut(looks, 0.3f);
        EffectClip::UiVisual(root, SpriteNames::kBannerOutOfMoves, {600, 200}, std::move(looks));
    });
    return tpl;
}
