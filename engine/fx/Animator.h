// Plays animation clips on its own object, one at a time, in game time (unscaled when asked).
// Curves set the local position and scale and the alpha of a SpriteRenderer, Image or Text on the
// object. Each event fires once when the clip's time reaches it (every loop for a looping clip), as
// the named message to its own object with the event's integer; events at the end of a non-looping
// clip fire before it stops. A clip played in a frame starts counting from the next one, so an event
// at t fires on the first frame at least t seconds after the one that called Play.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class Image;
class SpriteRenderer;
class Text;

class Animator : public Component {
public:
    // A clip named as one added before replaces it.
    void AddClip(AnimationClip clip);
    bool HasState(std::string_view state) const { return Find(state) >= 0; }
    // Plays the clip of that name from its start (again when it plays already); an unknown name logs
    // a warning and changes nothing.
    void Play(std::string_view state);
    // Plays the clip of the trigger's name.
    void SetTrigger(std::string_view trigger) { Play(trigger); }
    void Stop() { playing_ = false; }

    bool IsPlaying() const { return playing_; }
    // The clip played last (empty before any).
    const std::string& CurrentState() const;
    // Seconds into the current clip (within the loop for a looping one), and as a share of its length.
    float time() const { return time_; }
    float normalizedTime() const;

    float speed = 1;
    std::string playOnEnable;  // played each time it becomes enabled and active; empty for none
    bool unscaledTime = false;  // run on while the game is paused

protected:
    void OnEnable() override;
    void Update() override;
    bool UpdateIdle() const override { return !playing_; }

private:
    int Find(std::string_view state) const;
    // Fires the events up to `until` and returns false when one of them replayed, stopped or
    // destroyed the animator's object.
    bool FireEvents(float until);
    void Apply(float t);

    std::vector<AnimationClip> clips_;
    int current_ = -1;  // index into clips_, -1 before the first Play
    bool playing_ = false;
    float time_ = 0;      // into the current loop
    std::size_t nextEvent_ = 0;  // first event of the current loop not fired yet (events by time)
    int playFrame_ = -1;  // the frame Play was called in: no advance then
    unsigned playSerial_ = 0;  // grows with each Play, so events can tell they were replaced
    // Found at Play; the alpha curve's targets.
    SpriteRenderer* spriteRenderer_ = nullptr;
    Image* image_ = nullptr;
    Text* text_ = nullptr;
};

}  // namespace engine
