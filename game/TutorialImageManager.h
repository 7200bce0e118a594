// The tutorial and tip pictures, looked up by name (the briefing table's image keys).
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

class TutorialImageManager : public engine::Component {
public:
    // The first picture with exactly that name, or none.
    const engine::Sprite* GetTutorialSprite(std::string_view imageName) const;

    std::vector<const engine::Sprite*> tutorials;  // set by the scene that builds the holders
};
