#include "scenes/templates/BannerRecipe.h"

#include "engine/core/GameObject.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

void BannerRecipe::Build(engine::GameObject& root, const char* name, float length, std::string_view sprite,
                         engine::Vector2 size, float popFrom, float popPeak, float fade) {
    root.AddComponent<AnimationEffect>();
    EffectClip::PlayOnWake(root, EffectClip::Ending(name, length));
    engine::AnimationClip looks = EffectClip::Looks(name, length);
    EffectClip::Pop(looks, popFrom, popPeak);
    EffectClip::FadeOut(looks, fade);
    EffectClip::UiVisual(root, sprite, size, std::move(looks));
}
