/*
 * Supplies the clips and visuals the effect templates are made of. A template typically plays an
 * Ending clip on its root and a Looks clip on a child made by Visual or UiVisual. Looks starts
 * without curves, and Pop, Grow, FadeOut and Rise fill them in before the clip is moved into the
 * child. Pop and Grow both write the scale, so the later call replaces the earlier; FadeOut and
 * Rise can be combined with either.
 */
#include "scenes/templates/EffectClip.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/UiBuild.h"

engine::AnimationClip EffectClip::Ending(std::string name, float length) {
    engine::AnimationClip clip = Looks(std::move(name), length);
    // The event sits exactly at the clip's end, so the length given here also sets when the effect
    // is reported as finished.
    clip.events.push_back({length, "DestroySelf", 0});
    return clip;
}

engine::AnimationClip EffectClip::Looks(std::string name, float length) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    return clip;
}

engine::AnimationCurve EffectClip::Curve(std::initializer_list<engine::Keyframe> keys) {
    return engine::AnimationCurve{std::vector<engine::Keyframe>(keys)};
}

void EffectClip::Pop(engine::AnimationClip& clip, float from, float peak) {
    const float L = clip.length;
    // The keys are shares of the length at the time of the call, so the length must be set first.
    // A later change to it would not move them.
    clip.scaleX = Curve({{0, from}, {L * 0.3f, peak}, {L * 0.5f, 1}});
    clip.scaleY = clip.scaleX;
}

void EffectClip::Grow(engine::AnimationClip& clip, float from, float to) {
    clip.scaleX = Curve({{0, from}, {clip.length, to}});
    clip.scaleY = clip.scaleX;
}

void EffectClip::FadeOut(engine::AnimationClip& clip, float fade) {
    const float L = clip.length;
    // The share should lie between 0 and 1, since a larger one gives the middle key a negative
    // time. For a length of 0.6 and a fade of 0.35, alpha stays at 1 until 0.39.
    clip.alpha = Curve({{0, 1}, {L * (1 - fade), 1}, {L, 0}});
}

void EffectClip::Rise(engine::AnimationClip& clip, float height) {
    clip.positionY = Curve({{0, 0}, {clip.length, height}});
}

engine::Animator* EffectClip::PlayOnWake(engine::GameObject& go, engine::AnimationClip clip) {
    auto* animator = go.AddComponent<engine::Animator>();
    // The name is copied before the clip is moved into the animator; the other way round,
    // playOnEnable could end up empty and match no clip.
    animator->playOnEnable = clip.name;
    animator->AddClip(std::move(clip));
    return animator;
}

engine::SpriteRenderer* EffectClip::Picture(engine::GameObject& go, std::string_view sprite, int order) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteLibrary::Get(sprite));
    sr->sortingOrder = order;
    return sr;
}

engine::GameObject& EffectClip::Visual(engine::GameObject& root, std::string_view sprite, int order,
                                       engine::AnimationClip looks) {
    engine::GameObject* visual = engine::GameObject::Create("Visual", &root);
    Picture(*visual, sprite, order);
    // The child gets an animator of its own, so its scale and fade leave the root and the root's
    // ending clip alone.
    PlayOnWake(*visual, std::move(looks));
    return *visual;
}

engine::GameObject& EffectClip::UiVisual(engine::GameObject& root, std::string_view sprite, engine::Vector2 size,
                                         engine::AnimationClip looks) {
    engine::GameObject* visual = UiBuild::Node("Visual", &root);
    UiBuild::Picture(*visual, sprite, size, false);
    PlayOnWake(*visual, std::move(looks));
    return *visual;
}

engine::ParticleSystem* EffectClip::Burst(engine::GameObject& root, std::string_view sprite, int count, float speed,
                                          float lifetime, float size, int order) {
    auto* ps = engine::GameObject::Create("Particles", &root)->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = true;
    // The lifetime serves as both the system's duration and each particle's life.
    ps->duration = lifetime;
    ps->sprite = std::string(sprite);
    ps->count = count;
    ps->startSpeed = speed;
    ps->startLifetime = lifetime;
    ps->startSize = size;
    ps->sortingOrder = order;
    return ps;
}
