#include "scenes/templates/ItemDropEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/templates/EffectClip.h"
#include "stage/FlyToTarget.h"
#include "stage/ScoreAniEffect.h"

const engine::Template& ItemDropEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, 0, kZ});
        auto* fx = root.AddComponent<ScoreAniEffect>();
        root.AddComponent<FlyToTarget>()->SetTiming(kPopSeconds, kFlightSeconds);
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        // Pops up, shrinks a little on the way and lands small, fading into its target.
        const float landed = kPopSeconds + kFlightSeconds;
        looks.scaleX = EffectClip::Curve(
            {{0, 0.4f}, {0.15f, 1.3f}, {kPopSeconds, 1}, {landed - 0.1f, 0.8f}, {kLength, 0.5f}});
        looks.scaleY = looks.scaleX;
        looks.alpha = EffectClip::Curve({{0, 1}, {landed - 0.05f, 1}, {kLength, 0}});
        // The picture of the goods is chosen by whoever shows the effect.
        engine::GameObject& visual = EffectClip::Visual(root, "", EffectClip::kOrderNumber, std::move(looks));
        fx->SetScoreObject(&visual);
    });
    return tpl;
}
