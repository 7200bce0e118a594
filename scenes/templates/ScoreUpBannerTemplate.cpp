#include "scenes/templates/ScoreUpBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& ScoreUpBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        // A plate under the copy hides the score beneath it as the copy swells; both fade in.
        engine::Image* plate = UiBuild::Picture(root, SpriteNames::kHudGoalBack, {320, 84});
        plate->SetType(engine::Image::Type::Sliced);
        UiBuild::Label(root, "0", {300, 76}, 60)->bold = true;
        auto* fx = root.AddComponent<AnimationEffect>();
        fx->SetDestroySelf(false);  // part of the score display, played once
        engine::AnimationClip clip = EffectClip::Ending(kState, kLength);
        clip.scaleX = EffectClip::Curve({{0, 1}, {0.3f, 1.8f}, {0.6f, 1.4f}, {kLength, 1.4f}});
        clip.scaleY = clip.scaleX;
        clip.alpha = EffectClip::Curve({{0, 0}, {0.2f, 1}});
        root.AddComponent<engine::Animator>()->AddClip(std::move(clip));
    });
    return tpl;
}
