// What a component implements to receive the pointer. Components that want pointer events derive
// from both Component and PointerHandler; the event system calls every handler on the object hit.
// Drags and the wheel go to the first handler that takes them, from the object hit up its parents.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 screenPosition;  // pixels, origin bottom-left
    Vector3 worldPosition;   // through the main camera, z = 0
    Vector2 canvasPosition;  // canvas reference units
    GameObject* pointerPress = nullptr;  // the object the current press went down on, if any
    Vector2 pressCanvasPosition;         // where the current (or last) press went down, canvas units
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    // To the object pressed, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Released over the object it was pressed on.
    virtual void OnPointerClick(const PointerEventData&) {}
    // Once per frame while the press lasts, from the frame after it went down, to the object pressed.
    virtual void OnPointerHeld(const PointerEventData&) {}

    // A press moved further than the drag threshold: true takes the drag, which then gets OnDrag per
    // move and OnEndDrag on release (and that release is no click).
    virtual bool OnBeginDrag(const PointerEventData&) { return false; }
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // The wheel turned by `notches` (positive away from the player); true when taken.
    virtual bool OnScroll(const PointerEventData&, float) { return false; }
};

}  // namespace engine
