/*
 * Describes the effect of a defused mine as a shared template: the root times the end and a child
 * picture pops and fades.
 */
#include "scenes/templates/MineFindEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"

const engine::Template& MineFindEffectTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.AddComponent<AnimationEffect>();
        EffectClip::PlayOnWake(root, EffectClip::Ending(kName, kLength));
        engine::AnimationClip looks = EffectClip::Looks(kName, kLength);
        // Starts at 0.6, passes 1.3 and is back at 1 by 0.2 s, just as the fade begins.
        EffectClip::Pop(looks, 0.6f, 1.3f);
        EffectClip::FadeOut(looks, 0.5f);
        EffectClip::Visual(root, SpriteNames::kFxMineFind, EffectClip::kOrderCellEffect, std::move(looks));
    });
    return tpl;
}
