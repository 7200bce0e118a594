/*
 * Defines the floating number for lost clicks, with the ending on the root and the movement on a
 * child that ScoreAniEffect is given.
 */
#include "scenes/templates/ClickLossEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/templates/EffectClip.h"
#include "stage/ScoreAniEffect.h"

const engine::Template& ClickLossEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, 0, kZ});
        auto* fx = root.AddComponent<ScoreAniEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Pop(looks, 0.5f, 1.3f);
        // A negative height makes Rise sink the number. The fade below covers the last 0.21 of the
        // 0.6 seconds, starting at 0.39.
        EffectClip::Rise(looks, -0.35f);
        EffectClip::FadeOut(looks, 0.35f);
        // The picture of the number is chosen by whoever shows the effect.
        engine::GameObject& visual = EffectClip::Visual(root, "", EffectClip::kOrderNumber, std::move(looks));
        fx->SetScoreObject(&visual);
    });
    return tpl;
}
