/*
 * Stores only local values and works out world values on request by walking up the parents, so
 * moving a parent needs no update of its children. The cost of a world value grows with the
 * object's depth.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0)
        return v;
    // Positive angles turn counter-clockwise: 90 degrees takes (1, 0) to (0, 1).
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

// A zero scale flattens the axis; points on it come back as 0 rather than infinity.
float Unscale(float v, float scale) { return scale == 0 ? 0 : v / scale; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p)
        return localScale_;
    const Vector3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

// Scale, then rotation, then offset, and on to the parent. At position (10, 0), scale 2 and 90
// degrees, (1, 0) becomes (2, 0), (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    const Vector3 inParent = localPosition_ + Rotate(scaled, localRotation_);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // The outermost parent is undone first, then each step in reverse order: (10, 2) above goes
    // back through (0, 2) and (2, 0) to (1, 0).
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vector3 v = Rotate(inParent - localPosition_, -localRotation_);
    return {Unscale(v.x, localScale_.x), Unscale(v.y, localScale_.y), Unscale(v.z, localScale_.z)};
}

}  // namespace engine
