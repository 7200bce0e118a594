/*
 * Plays one clip at a time: Update works out the new time, Apply writes the curves' values and
 * FireEvents sends the messages that are due. Play resets the state these share. A message handler
 * may call back into this animator, so FireEvents returns false when the clip was replaced or
 * halted, and Update then leaves the state as the handler set it.
 */
#include "engine/fx/Animator.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

void Animator::AddClip(AnimationClip clip) {
    // FireEvents stops at the first event not yet due, so it needs them by time; the stable sort
    // keeps events of equal time in the order given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const int i = Find(clip.name);
    // Replaced in place, so that current_ still points at the right clip.
    if (i >= 0)
        clips_[i] = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

int Animator::Find(std::string_view state) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == state)
            return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? clips_[current_].name : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0)
        return 0;
    const float length = clips_[current_].length;
    return length > 0 ? time_ / length : 1;
}

void Animator::Play(std::string_view state) {
    const int i = Find(state);
    if (i < 0) {
        Debug::LogWarning("Animator on \"" + name() + "\": no state \"" + std::string(state) + "\"");
        return;
    }
    current_ = i;
    playing_ = true;
    time_ = 0;
    nextEvent_ = 0;
    playFrame_ = Time::frameCount();
    ++playSerial_;
    // Looked up once per Play; a component added later is not faded until the next Play.
    spriteRenderer_ = GetComponent<SpriteRenderer>();
    image_ = GetComponent<Image>();
    text_ = GetComponent<Text>();
    // Shows the first pose in this same frame; events at time 0 wait for Update.
    Apply(0);
}

void Animator::OnEnable() {
    if (!playOnEnable.empty())
        Play(playOnEnable);
}

void Animator::Update() {
    // The frame of the Play counts as time 0, as a routine's wait does.
    if (!playing_ || Time::frameCount() == playFrame_)
        return;
    const double dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed runs back to 0 and stays there.
    float t = std::max(0.0f, time_ + static_cast<float>(dt) * speed);
    const float length = clips_[current_].length;
    constexpr float tol = static_cast<float>(kWaitTolerance);

    if (!clips_[current_].loop || length <= 0) {
        if (t >= length - tol) {
            // Set to the exact length, so the last pose is exact even when the frame overshoots
            // it.
            time_ = length;
            Apply(length);
            // On false, playing_ stays as the handler left it; clearing it here would stop a clip
            // the handler had just started.
            if (FireEvents(length))
                playing_ = false;
            return;
        }
        time_ = t;
        Apply(t);
        FireEvents(t);
        return;
    }
    // One pass for each loop end reached, so a long frame skips no events: with length 1 and t at
    // 2.3, two passes leave 0.3. The clamp covers a t that is within the tolerance but just short
    // of the end.
    while (t >= length - tol) {
        if (!FireEvents(length))
            return;
        t = std::max(0.0f, t - length);
        nextEvent_ = 0;
    }
    time_ = t;
    Apply(t);
    FireEvents(t);
}

bool Animator::FireEvents(float until) {
    constexpr float tol = static_cast<float>(kWaitTolerance);
    const unsigned serial = playSerial_;
    // By index, with a copy of each event: a handler may add clips or replay this animator.
    while (nextEvent_ < clips_[current_].events.size() && clips_[current_].events[nextEvent_].time <= until + tol) {
        // The index moves on before the message goes out, so a Play in the handler can set it back
        // to 0 and have it stay there.
        const AnimationEvent e = clips_[current_].events[nextEvent_++];
        gameObject().SendMessage(e.function, MessageArg(e.intParameter));
        if (serial != playSerial_ || !playing_ || !gameObject().activeInHierarchy() || gameObject().IsDestroying())
            return false;
    }
    return true;
}

void Animator::Apply(float t) {
    const AnimationClip& c = clips_[current_];
    Transform& tr = transform();
    // The current vector is read first, so z and an axis without a curve keep their values.
    if (!c.positionX.empty() || !c.positionY.empty()) {
        Vector3 p = tr.localPosition();
        if (!c.positionX.empty())
            p.x = c.positionX.Evaluate(t);
        if (!c.positionY.empty())
            p.y = c.positionY.Evaluate(t);
        tr.SetLocalPosition(p);
    }
    if (!c.scaleX.empty() || !c.scaleY.empty()) {
        Vector3 s = tr.localScale();
        if (!c.scaleX.empty())
            s.x = c.scaleX.Evaluate(t);
        if (!c.scaleY.empty())
            s.y = c.scaleY.Evaluate(t);
        tr.SetLocalScale(s);
    }
    if (!c.alpha.empty()) {
        const float a = c.alpha.Evaluate(t);
        if (spriteRenderer_)
            spriteRenderer_->SetAlpha(a);
        if (image_)
            image_->SetAlpha(a);
        if (text_)
            text_->SetAlpha(a);
    }
}

}  // namespace engine
