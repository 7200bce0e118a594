#include "stage/ScreenEdgeAnchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"

float ScreenEdgeAnchor::ExtraHalfHeight() {
    const float scale = engine::Canvas::ScaleFactor();
    if (scale <= 0)
        return 0;
    const float shown = engine::Camera::MainPixelSize().y / scale;
    return std::max(0.0f, (shown - engine::Canvas::referenceHeight) / 2);
}

void ScreenEdgeAnchor::Init(Edge edge) {
    edge_ = edge;
    baseY_ = transform().localPosition().y;
    placedExtra_ = -1;  // placed at once, whatever the screen
    placedPixels_ = {-1, -1};
    Place();
}

void ScreenEdgeAnchor::Place() {
    // A window may be resized at any time; the piece moves only when the extra height changes.
    const engine::Vector2 pixels = engine::Camera::MainPixelSize();
    if (pixels == placedPixels_)
        return;
    placedPixels_ = pixels;
    const float extra = ExtraHalfHeight();
    if (extra == placedExtra_)
        return;
    placedExtra_ = extra;
    engine::Vector3 p = transform().localPosition();
    p.y = baseY_ + extra * static_cast<float>(edge_);
    transform().SetLocalPosition(p);
}
