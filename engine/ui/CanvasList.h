// The canvases of one engine that have woken and are not destroyed, in the order they woke; the
// pointer's raycast walks them to hit interface elements. The masks likewise: most screens have none,
// and the walk asks every object for one.
#pragma once
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class RectMask2D;

struct CanvasList {
    // Offers Raycast to the engine's event system.
    explicit CanvasList(Engine& engine);

    // The object of the topmost element under the point that takes the pointer, or null: on
    // top-level canvases whose GraphicRaycaster, if they carry one, is enabled, the higher order
    // first, then the later in drawing order; under a RectMask2D only inside the mask's element.
    GameObject* Raycast(Vector2 canvasPos) const;

    std::vector<Canvas*> canvases;
    std::vector<RectMask2D*> masks;
};

}  // namespace engine
