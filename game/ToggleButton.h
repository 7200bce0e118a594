// One language of the language window: its name on a toggle; turning it on chooses the language.
// The window keeps exactly one toggle on.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class LanguageSelectWindow;

class ToggleButton : public engine::Component {
public:
    // The tap turns the toggle on (a toggle already on stays on).
    void SetParts(engine::Button* button, engine::Image* box, engine::Text* label, const engine::Sprite* on,
                  const engine::Sprite* off);
    void Init(LanguageSelectWindow* owner, const std::string& label, int languageCode);
    void SetIsOn(bool on);
    bool IsOn() const { return isOn_; }
    int LanguageCode() const { return languageCode_; }
    engine::Button* Button() const { return button_; }

private:
    void OnValueChanged(bool on);

    LanguageSelectWindow* owner_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Image* box_ = nullptr;
    engine::Text* label_ = nullptr;
    const engine::Sprite* on_ = nullptr;
    const engine::Sprite* off_ = nullptr;
    int languageCode_ = 0;
    bool isOn_ = false;
};
