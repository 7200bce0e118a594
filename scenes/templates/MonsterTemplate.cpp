/*
 * Describes the monster as a template: one root with its picture, six clips, a row of life pips, a
 * death burst and the MonsterBlocker that is given them all. The idle clip loops from the moment
 * the monster is enabled. Hits, blocked taps and hops each play once and end with an event that
 * asks for idle again, while the death clip sets off the burst and then asks for removal.
 */
#include "scenes/templates/MonsterTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/SpriteNames.h"
#include "stage/MonsterBlocker.h"
#include "stage/MonsterLifeManager.h"

namespace {

constexpr float S = MonsterTemplate::kScale;
constexpr float kPipsY = 0.44f;  // over the picture's head, in the picture's units
constexpr float kPipsScale = 2.2f;  // hearts a player can read at a glance, spaced apart to match

// The clips scale the root itself (the game only places it), so their values are absolute.
engine::AnimationCurve Scaled(std::initializer_list<engine::Keyframe> keys) {
    // Keys are written as shares of the resting size and turned into real scale here: 1.05 becomes
    // 0.525 with S at 0.5. Without this a clip would show the monster at twice its size.
    engine::AnimationCurve c = EffectClip::Curve(keys);
    for (engine::Keyframe& k : c.keys)
        k.value *= S;
    return c;
}

engine::AnimationClip Idle() {
    engine::AnimationClip clip = EffectClip::Looks(std::string(MonsterBlocker::kIdle), MonsterTemplate::kIdleLength);
    clip.loop = true;
    const float L = clip.length;
    // The first and last keys are equal, so the loop has no jump; halfway, at 0.8 s, the body is
    // narrowest and tallest.
    clip.scaleX = Scaled({{0, 1}, {L / 2, 0.97f}, {L, 1}});
    clip.scaleY = Scaled({{0, 1}, {L / 2, 1.05f}, {L, 1}});
    return clip;
}

// A trigger's clip that hands back to the rest at its end.
engine::AnimationClip Action(std::string_view name, float length) {
    engine::AnimationClip clip = EffectClip::Looks(std::string(name), length);
    // The clips built on this are back at scale 1 and full alpha by their end, so idle takes over
    // without a jump.
    clip.events.push_back({length, std::string(MonsterBlocker::kBackToIdle), 0});
    return clip;
}

// A tap on its slot: a quick wobble that says no.
engine::AnimationClip Block() {
    engine::AnimationClip clip = Action(MonsterBlocker::kBlock, MonsterTemplate::kBlockLength);
    const float L = clip.length;
    // Key times are shares of the length, so kBlockLength can change alone: at 0.35 s the widest
    // point falls at 0.0875 s. Height shrinks where width grows, and the other way round.
    clip.scaleX = Scaled({{0, 1}, {L * 0.25f, 1.15f}, {L * 0.5f, 0.9f}, {L * 0.75f, 1.08f}, {L, 1}});
    clip.scaleY = Scaled({{0, 1}, {L * 0.25f, 0.88f}, {L * 0.5f, 1.08f}, {L * 0.75f, 0.95f}, {L, 1}});
    return clip;
}

engine::AnimationClip Damaged() {
    engine::AnimationClip clip = Action(MonsterBlocker::kDamaged, MonsterTemplate::kHitLength);
    const float L = clip.length;
    // Two blinks, lowest at 0.08 s and 0.24 s of the 0.4 s, with full alpha again at 0.32 s.
    clip.alpha = EffectClip::Curve({{0, 1}, {L * 0.2f, 0.35f}, {L * 0.4f, 1}, {L * 0.6f, 0.35f}, {L * 0.8f, 1}});
    // Squashed one way, then the other, dying down.
    clip.scaleX =
        Scaled({{0, 1}, {L * 0.15f, 1.14f}, {L * 0.35f, 0.9f}, {L * 0.55f, 1.08f}, {L * 0.75f, 0.96f}, {L, 1}});
    clip.scaleY =
        Scaled({{0, 1}, {L * 0.15f, 0.88f}, {L * 0.35f, 1.1f}, {L * 0.55f, 0.94f}, {L * 0.75f, 1.03f}, {L, 1}});
    return clip;
}

// Seen from above, a jump is a crouch, a rise towards the eye and a landing.
engine::AnimationClip Hop(std::string_view name) {
    // The length comes from the blocker and not from the template, so the jump follows kMovingTime
    // when that changes.
    engine::AnimationClip clip = Action(name, MonsterBlocker::kMovingTime);
    const float L = clip.length;
    clip.scaleX = Scaled({{0, 1}, {L * 0.15f, 1.1f}, {L * 0.5f, 1.25f}, {L * 0.85f, 1.08f}, {L, 1}});
    clip.scaleY = Scaled({{0, 1}, {L * 0.15f, 0.85f}, {L * 0.5f, 1.3f}, {L * 0.85f, 0.9f}, {L, 1}});
    return clip;
}

engine::AnimationClip Die() {
    // Uses Looks and not Action, because a dying monster must not be sent back to idle.
    engine::AnimationClip clip = EffectClip::Looks(std::string(MonsterBlocker::kDie), MonsterTemplate::kDieLength);
    const float L = clip.length;
    clip.scaleX = Scaled({{0, 1}, {L * 0.3f, 1.35f}, {L, 1.5f}});
    clip.scaleY = clip.scaleX;
    clip.alpha = EffectClip::Curve({{0, 1}, {L * 0.3f, 1}, {L, 0}});
    // Sent at 0.1 s, before the fade starts at 0.15 s, so the puff leaves a body that is still
    // opaque.
    clip.events.push_back({MonsterTemplate::kBurstAt, std::string(MonsterBlocker::kPlayParticle), 0});
    clip.events.push_back({L, std::string(MonsterBlocker::kDestroySelf), 0});
    return clip;
}

}  // namespace

const engine::Template& MonsterTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, 0, kZ});
        // The same scale as a key of 1 in the clips, so the size is right before one has played.
        root.transform().SetLocalScale({S, S, 1});
        engine::SpriteRenderer* body = EffectClip::Picture(root, "", kOrderBody);

        auto* animator = root.AddComponent<engine::Animator>();
        animator->playOnEnable = std::string(MonsterBlocker::kIdle);
        // The elements of an initializer list are const, so the loop takes a copy of each clip and
        // moves that copy into the animator.
        for (engine::AnimationClip clip : {Idle(), Block(), Damaged(), Hop(MonsterBlocker::kMoveLeft),
                                           Hop(MonsterBlocker::kMoveRight), Die()})
            animator->AddClip(std::move(clip));

        engine::GameObject* life = engine::GameObject::Create("Life", &root);
        // The offset is in the root's units: 0.44 * 0.5 puts the pips 0.22 above the centre at
        // rest, and they squash and stretch with the body.
        life->transform().SetLocalPosition({0, kPipsY, 0});
        life->transform().SetLocalScale({kPipsScale, kPipsScale, 1});
        std::array<engine::SpriteRenderer*, MonsterLifeManager::kMaxLife> pips{};
        for (int i = 0; i < MonsterLifeManager::kMaxLife; ++i) {
            engine::GameObject* pip = engine::GameObject::Create("Pip" + std::to_string(i), life);
            pips[static_cast<std::size_t>(i)] = EffectClip::Picture(*pip, SpriteNames::kMonsterLifeOn, kOrderPips);
        }
        auto* lifeManager = life->AddComponent<MonsterLifeManager>();
        lifeManager->SetPips(pips);

        // The puff of its death; the "Die" clip sets it off.
        engine::ParticleSystem* burst = EffectClip::Burst(root, SpriteNames::kFxMonsterDie, 10, 1.6f,
                                                          kDieLength - kBurstAt, 0.2f, kOrderPips);
        // Burst sets up particles that start on waking, which would puff as the monster appears.
        // Started by the clip at 0.1 s, their 0.4 s of life ends with the clip at 0.5 s.
        burst->playOnAwake = false;

        root.AddComponent<MonsterBlocker>()->SetParts(body, lifeManager, animator, burst);
    });
    return tpl;
}
