// Binds a keyboard key to the button on its object: releasing the key clicks the button.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {
class Button;
}

class ButtonKey : public engine::Component {
public:
    engine::Key keyCode = engine::Key::Return;
    engine::Button* Target() const { return button; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Button* button = nullptr;  // on the same object, found when created
};
