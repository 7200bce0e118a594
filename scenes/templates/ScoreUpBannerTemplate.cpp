#include "scenes/templates/ScoreUpBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& ScoreUpBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        UiBuild::Label(root, "0", {400, 80}, 64);
        auto* fx = root.AddComponent<AnimationEffect>();
        fx->SetDestroySelf(false);  // part of the score display, played once
        engine::AnimationClip clip = EffectClip::Ending(kState, kLength);
        clip.scaleX = EffectClip::Curve({{0, 1}, {0.4f, 1.8f}, {0.8f, 1.4f}, {kLength, 1.4f}});
        clip.scaleY = clip.scaleX;
        clip.alpha = EffectClip::Curve({{0, 0}, {0.2f, 1}});
        root.AddComponent<engine::Animator>()->AddClip(std::move(clip));
    });
    return tpl;
}
