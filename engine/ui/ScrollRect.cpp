#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kRestSpeed = 1;  // local units per second: slower than this, the glide stops

}  // namespace

float ScrollRect::MinContentY() const { return -std::max(0.0f, contentHeight - size.y); }

void ScrollRect::AddValueChangedListener(std::function<void()> listener) {
    if (listener)
        listeners_.push_back(std::move(listener));
}

float ScrollRect::ContentY() const { return content ? content->transform().localPosition().y : 0; }

float ScrollRect::ParentScale() const {
    const GameObject* parent = content ? content->parent() : nullptr;
    const float s = parent ? std::fabs(parent->transform().lossyScale().y) : 1;
    return s > 1e-6f ? s : 1;
}

bool ScrollRect::MoveContentTo(float y) {
    if (!content)
        return false;
    const float clamped = std::clamp(y, MinContentY(), MaxContentY());
    Vector3 p = content->transform().localPosition();
    if (p.y != clamped) {
        p.y = clamped;
        content->transform().SetLocalPosition(p);
        // A listener may add listeners; those run from the next move.
        const std::vector<std::function<void()>> run = listeners_;
        for (const auto& l : run)
            l();
    }
    return clamped == y;
}

bool ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || !isActiveAndEnabled())
        return false;
    dragging_ = true;
    // From where the finger went down, so the content stays under it.
    dragStartPointerY_ = data.pressCanvasPosition.y;
    dragStartContentY_ = ContentY();
    lastFrameY_ = dragStartContentY_;
    velocity_ = 0;
    return true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (dragging_)
        MoveContentTo(dragStartContentY_ + (data.canvasPosition.y - dragStartPointerY_) / ParentScale());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = 0;
}

bool ScrollRect::OnScroll(const PointerEventData&, float notches) {
    if (!content)
        return false;
    velocity_ = 0;
    MoveContentTo(ContentY() - notches * scrollSensitivity / ParentScale());
    return true;
}

void ScrollRect::Update() {
    const auto dt = static_cast<float>(Time::unscaledDeltaTime());
    if (!content || dt <= 0)
        return;
    const float y = ContentY();
    if (dragging_) {
        // The glide takes the speed of the last frames of the drag, smoothed.
        if (inertia)
            velocity_ += ((y - lastFrameY_) / dt - velocity_) * std::min(1.0f, dt * 10);
        lastFrameY_ = y;
        return;
    }
    if (velocity_ == 0)
        return;
    velocity_ *= std::pow(decelerationRate, dt);
    if (!inertia || std::fabs(velocity_) < kRestSpeed) {
        velocity_ = 0;
        return;
    }
    // At an end the glide stops.
    if (!MoveContentTo(y + velocity_ * dt))
        velocity_ = 0;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
}

}  // namespace engine
