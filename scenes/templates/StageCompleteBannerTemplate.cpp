#include "scenes/templates/StageCompleteBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& StageCompleteBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Pop(looks, 0.5f, 1.1f);
        EffectClip::FadeOut(looks, 0.25f);
        EffectClip::UiVisual(root, SpriteNames::kBannerStageComplete, {720, 1280}, std::move(looks));
    });
    return tpl;
}
