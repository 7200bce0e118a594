// What the effect templates share. An effect is a root that carries the effect component and an
// animator whose clip only sends the events ("DestroySelf" at its end, "PlayParticle", …), and a
// child "Visual" with the picture and its own animator for the looks. The looks stay on the child
// because the game places and scales the root (a cell's effect is scaled like the cell).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/fx/AnimationClip.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class EffectClip {
public:
    // Drawing orders in the world: cells, then their marks, cell effects, and numbers on top.
    static constexpr int kOrderCell = 0;
    static constexpr int kOrderCellMark = 1;
    static constexpr int kOrderCellEffect = 2;
    static constexpr int kOrderNumber = 5;

    // A clip of `length` seconds whose last event, at its end, is "DestroySelf": the effect ends
    // then and reports to its owner.
    static engine::AnimationClip Ending(std::string name, float length);
    // A clip of the looks only, as long as the effect.
    static engine::AnimationClip Looks(std::string name, float length);
    static engine::AnimationCurve Curve(std::initializer_list<engine::Keyframe> keys);
    // Scale that grows from `from` past `peak` and settles at 1 by half the clip.
    static void Pop(engine::AnimationClip& clip, float from, float peak);
    // Scale from `from` to `to` over the whole clip.
    static void Grow(engine::AnimationClip& clip, float from, float to);
    // Alpha that holds, then fades out over the last `fade` share of the clip.
    static void FadeOut(engine::AnimationClip& clip, float fade);
    // Local y from 0 up to `height` over the clip.
    static void Rise(engine::AnimationClip& clip, float height);

    // An animator on the object that plays `clip` each time the object wakes.
    static engine::Animator* PlayOnWake(engine::GameObject& go, engine::AnimationClip clip);
    static engine::SpriteRenderer* Picture(engine::GameObject& go, std::string_view sprite, int order);
    // The child "Visual" under root: the picture, animated by `looks`.
    static engine::GameObject& Visual(engine::GameObject& root, std::string_view sprite, int order,
                                      engine::AnimationClip looks);
    // The child "Particles" under root: one burst of `count` copies of `sprite` each time the effect
    // wakes, living `lifetime` seconds. It goes with its effect, so it needs no end of its own.
    static engine::ParticleSystem* Burst(engine::GameObject& root, std::string_view sprite, int count, float speed,
                                         float lifetime, float size, int order);
    // The same on a canvas: an image of `size` canvas units that lets the pointer through.
    static engine::GameObject& UiVisual(engine::GameObject& root, std::string_view sprite, engine::Vector2 size,
                                        engine::AnimationClip looks);
};
