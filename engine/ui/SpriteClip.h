// Clips the world's sprites and particles below its object to a rectangle of `size` world units
// centred on the object (after its world scale): the parts past its edges are not drawn. A clip
// inside another draws only where both hold.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class SpriteClip final : public Component {
public:
    Vector2 size{0, 0};  // >= 0; an empty one hides everything below it
};

}  // namespace engine
