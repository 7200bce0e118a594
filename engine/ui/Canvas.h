// The root of a screen's interface: reference units of a 720 x 1280 screen, origin at the centre,
// y up. Elements under it are placed by their world positions, in those units.
//
// The canvas object itself stays at the origin with scale 1. The canvas fits the whole reference
// area on the screen: scale = min(pw / 720, ph / 1280), centred; a wider screen shows more canvas
// at the sides (a taller one above and below) for what is placed beyond the reference area.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/input/Camera.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr float referenceWidth = Camera::kDefaultWidth;
    static constexpr float referenceHeight = Camera::kDefaultHeight;

    // Screen pixels (origin bottom-left, y up) of the main camera, or of a 720 x 1280 screen
    // when there is none.
    Vector2 CanvasToScreen(Vector2 canvas) const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;

    // The same without a canvas object at hand.
    static Vector2 CanvasToScreenPoint(Vector2 canvas);
    static Vector2 ScreenToCanvasPoint(Vector2 screen);
    static float ScaleFactor();

    // Canvases with a higher order draw, and take the pointer, above lower ones; equal orders go by
    // the order in which they woke.
    int sortingOrder = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Inline: the layout asks for it every frame.
inline float Canvas::ScaleFactor() { return Camera::MainReferenceScale(); }

}  // namespace engine
