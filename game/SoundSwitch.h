// A sound or music switch (the map's top bar, the options window): it shows the setting and a tap
// flips it. Every switch shows the one setting, so a change made in one is seen in all.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

class SoundSwitch : public engine::Component {
public:
    enum class Kind : int { SoundFx = 0, Music = 1 };

    Kind kind = Kind::SoundFx;

    // The tap is hooked to Flip.
    void SetParts(engine::Button* button, engine::Image* icon, const engine::Sprite* on, const engine::Sprite* off);
    void Flip();
    bool IsOn() const;

protected:
    void Update() override { Show(); }
    // The picture changes only when the setting does, and that takes a tap somewhere.
    bool UpdateIdle() const override;
    void OnEnable() override { Show(); }

private:
    void Show();

    engine::Image* icon_ = nullptr;
    const engine::Sprite* on_ = nullptr;
    const engine::Sprite* off_ = nullptr;
};
