#include "scenes/templates/SurplusScoreEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/templates/EffectClip.h"
#include "stage/FlyToTarget.h"
#include "stage/ScoreAniEffect.h"

const engine::Template& SurplusScoreEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, 0, kZ});
        auto* fx = root.AddComponent<ScoreAniEffect>();
        root.AddComponent<FlyToTarget>()->SetTiming(kPopSeconds, kFlightSeconds);
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        EffectClip::Pop(looks, 0.6f, 1.5f);
        // Pops, flies into the score display and fades into it as it lands.
        const float landed = kPopSeconds + kFlightSeconds;
        looks.alpha = EffectClip::Curve({{0, 1}, {landed - 0.05f, 1}, {kLength, 0}});
        // The picture of the number is chosen by whoever shows the effect.
        engine::GameObject& visual = EffectClip::Visual(root, "", EffectClip::kOrderNumber, std::move(looks));
        fx->SetScoreObject(&visual);
    });
    return tpl;
}
