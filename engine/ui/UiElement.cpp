/*
 * Derives an element's rectangle from its object's world transform on each call, so hit tests
 * follow moves and rescaling with nothing cached.
 */
#include "engine/ui/UiElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 UiElement::canvasPosition() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

Vector2 UiElement::scaledSize() const {
    const Vector3 s = transform().lossyScale();
    // A mirrored element has a negative scale: x scale -2 on width 100 gives 200, not -200.
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

bool UiElement::Contains(Vector2 canvasPos) const {
    const Vector2 c = canvasPosition();
    const Vector2 half = scaledSize() * 0.5f;
    return std::fabs(canvasPos.x - c.x) <= half.x && std::fabs(canvasPos.y - c.y) <= half.y;
}

Canvas* UiElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
