// A particle effect: plays for `duration` seconds of game time after Play (or until stopped, when it
// loops). Drawing its particles is the renderer's business; the game asks only whether it still lives.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    void Clear() { playing_ = false; }
    bool isPlaying() const;
    // Alive while playing; with children, also while any active system below it is.
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the last Play (game time).
    double elapsed() const;

    float duration = 1;  // seconds
    bool loop = false;
    bool playOnAwake = false;  // plays each time it becomes enabled and active

    // What the renderer draws while playing: `count` copies of `sprite` leave the object's position
    // at once, spread evenly round the circle, at about startSpeed world units per second, fading out
    // over startLifetime seconds (a loop repeats the burst). Worked out from the time since Play alone.
    std::string sprite;          // none draws nothing
    int count = 0;
    float startSpeed = 1;        // world units per second
    float startLifetime = 0.5f;  // seconds, > 0
    float startSize = 0.25f;     // world units
    int sortingOrder = 0;        // as SpriteRenderer::sortingOrder

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    double startTime_ = 0;  // game time of the last Play
};

}  // namespace engine
