// A vertical scroll view: its own rect is the window onto `content`, a child whose local y is the
// scroll position. A drag moves the content with the pointer, the wheel by scrollSensitivity per
// notch; after a drag the content glides on and slows down (in unscaled time). Every move it makes
// stays in [MinContentY, MaxContentY] and is followed by the value-changed listeners. Code that
// places the content itself just sets its local position: the position is read, never cached.
// Directions: a drag down moves the content down, and the wheel turned away from the player
// (positive notches) does the same, as in any document: the wheel turned towards the player moves
// the view on down the list, so on a list that grows upward it brings the lower entries into view.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/UiElement.h"

namespace engine {

class ScrollRect : public UiElement, public PointerHandler {
public:
    GameObject* content = nullptr;  // a child whose local y is the scroll position
    float contentHeight = 0;        // canvas units
    float scrollSensitivity = 60;   // canvas units per wheel notch
    bool inertia = true;
    // The share of the glide's speed left after one second.
    float decelerationRate = 0.135f;

    float MinContentY() const;      // -(max(0, contentHeight - size.y))
    float MaxContentY() const { return 0; }
    void AddValueChangedListener(std::function<void()> listener);  // after every move of content

    // Content local units per second of the glide; 0 at rest.
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    bool OnScroll(const PointerEventData& data, float notches) override;

protected:
    void Update() override;
    // Neither dragged nor gliding.
    bool UpdateIdle() const override { return !content || (!dragging_ && velocity_ == 0); }
    void OnDisable() override;

private:
    float ContentY() const;
    // Puts the content at y (clamped); listeners run when it moved. False when the clamp held it.
    bool MoveContentTo(float y);
    // Canvas units per local unit of the content's parent.
    float ParentScale() const;

    std::vector<std::function<void()>> listeners_;
    bool dragging_ = false;
    float dragStartPointerY_ = 0;  // canvas units
    float dragStartContentY_ = 0;  // content local units
    float lastFrameY_ = 0;         // content y at the previous frame of the drag
    float velocity_ = 0;           // content local units per second
};

}  // namespace engine
