// An element of a canvas: a rectangle of `size` canvas units centred on its object's world position,
// scaled by its world scale. The event system hits it when raycastTarget is set and it sits under a
// canvas.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;

class UiElement : public Component {
public:
    // The element's position on its canvas (its world position, as canvas units).
    Vector2 canvasPosition() const;
    // Width and height after the world scale.
    Vector2 scaledSize() const;
    // The point (canvas units) lies inside the rectangle, edges included.
    bool Contains(Vector2 canvasPos) const;
    // The canvas above it (or on its own object), or null when it sits outside any canvas.
    Canvas* canvas() const;

    Vector2 size{100, 100};  // canvas units, before scaling
    bool raycastTarget = true;
};

}  // namespace engine
