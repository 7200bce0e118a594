/*
 * Builds a self-removing banner as two objects with a clip each: the root's clip carries only the
 * ending event, while the child's moves and fades the picture. Word is called afterwards, on the
 * object Build returned.
 */
#include "scenes/templates/BannerRecipe.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

engine::GameObject& BannerRecipe::Build(engine::GameObject& root, const char* name, float length,
                                        std::string_view sprite, engine::Vector2 size, float popFrom, float popPeak,
                                        float fade) {
    root.AddComponent<AnimationEffect>();
    EffectClip::PlayOnWake(root, EffectClip::Ending(name, length));
    engine::AnimationClip looks = EffectClip::Looks(name, length);
    EffectClip::Pop(looks, popFrom, popPeak);
    EffectClip::FadeOut(looks, fade);
    return EffectClip::UiVisual(root, sprite, size, std::move(looks));
}

BannerWord* BannerRecipe::Word(engine::GameObject& visual, float y, engine::Vector2 box, int fontSize,
                               const BannerWord::Look& look) {
    // The picture's own image is passed as the plaque so that the word fades with it; visual must
    // therefore be an object carrying an Image.
    return UiBuild::PlaqueWord(visual, y, box, fontSize, look, visual.GetComponent<engine::Image>());
}
