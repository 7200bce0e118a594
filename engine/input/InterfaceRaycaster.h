// How the event system reaches the interface, which is built on it: engine/ui sets raycast for an
// engine when the first canvas or mask wakes there. Unset, the pointer hits only the world.
#pragma once
#include <functional>

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

struct InterfaceRaycaster {
    // The object of the topmost element under a point in canvas units that takes the pointer, or null.
    std::function<GameObject*(Vector2 canvas)> raycast;
};

}  // namespace engine
