// An on/off button: each click flips its state, shows the matching picture and tells OnToggle.
#pragma once
#include "engine/core/Component.h"
#include "services/util/Event.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace larkspur::fennel::extensions {

class ToggleButton : public engine::Component {
public:
    ~ToggleButton() override = default;
    bool isOn() const { return state; }
    // Shows spriteOn or spriteOff for the state.
    void ApplySprite();
    // The button's click.
    virtual void OnButtonClick();

    bool state = false;
    engine::Image* image = nullptr;
    const engine::Sprite* spriteOn = nullptr;
    const engine::Sprite* spriteOff = nullptr;
    util::Event<bool> OnToggle;

protected:
    void Awake() override;
};

}  // namespace larkspur::fennel::extensions
