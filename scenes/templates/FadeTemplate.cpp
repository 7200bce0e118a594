/*
 * Builds two dark panels that cover the screen, sharing one color and one kind of clip: an alpha
 * ramp of kLength seconds that sends a single event as it ends. The panel that opens a scene
 * starts opaque and plays by itself. The one that closes a scene starts clear and hidden, and
 * waits for its caller to show it and play its clip.
 */
#include "scenes/templates/FadeTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "game/FadeIn.h"
#include "game/FadeInOut.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"

namespace {

engine::Image* Panel(engine::GameObject& go, float alpha) {
    engine::Image* img = UiBuild::Picture(go, "", UiBuild::kWholeScreen, true);
    img->SetColor({2 / 255.0f, 7 / 255.0f, 13 / 255.0f, alpha});
    return img;
}

engine::AnimationClip Fade(std::string name, float from, float to, std::string event) {
    engine::AnimationClip clip = EffectClip::Looks(std::move(name), FadeTemplate::kLength);
    clip.alpha = EffectClip::Curve({{0, from}, {FadeTemplate::kLength, to}});
    // The event sits at the time of the last key, 0.3 s, so it goes out when alpha has reached
    // `to` and not in mid-fade.
    clip.events.push_back({FadeTemplate::kLength, std::move(event), 0});
    return clip;
}

// The fades run on unscaled time: a scene left while the game was paused still fades.
engine::Animator* FadeAnimator(engine::GameObject& go) {
    auto* animator = go.AddComponent<engine::Animator>();
    animator->unscaledTime = true;
    return animator;
}

}  // namespace

engine::GameObject* FadeTemplate::FadeInPanel(engine::GameObject* canvasObj) {
    engine::GameObject* go = UiBuild::Node(kFadeInName, canvasObj);
    // Woken only once complete, so the clip plays wherever the panel is made.
    go->SetActive(false);
    Panel(*go, 1);
    go->AddComponent<FadeIn>();
    engine::Animator* animator = FadeAnimator(*go);
    animator->AddClip(Fade(kFadeInName, 1, 0, "SetActiveFalse"));
    animator->playOnEnable = kFadeInName;
    go->SetActive(true);
    return go;
}

engine::GameObject* FadeTemplate::FadeOutPanel(engine::GameObject* canvasObj) {
    engine::GameObject* go = UiBuild::Node(kFadeOutName, canvasObj);
    Panel(*go, 0);
    go->AddComponent<FadeInOut>();
    // There is no playOnEnable here, so showing the panel starts nothing until the caller plays
    // the clip.
    FadeAnimator(*go)->AddClip(Fade(kFadeOutName, 0, 1, "GoNextScene"));
    go->SetActive(false);
    return go;
}
