// The cross-promotion button: a square picture that presses, hidden until its picture arrives.
#pragma once
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}
namespace larkspur::fennel::extensions {
class PromotionButton;
}

class PromotionButtonTemplate {
public:
    static constexpr const char* kName = "PromotionButton";
    static constexpr engine::Vector2 kSize{84, 84};

    static larkspur::fennel::extensions::PromotionButton* Build(engine::GameObject* parent, float x, float y);
};
