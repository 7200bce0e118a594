// A particle effect: plays for `duration` seconds of game time after Play (or until stopped, when it
// loops). Drawing its particles is the renderer's business; the game asks only whether it still lives.
#pragma once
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

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    double startTime_ = 0;  // game time of the last Play
};

}  // namespace engine
