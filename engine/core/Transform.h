// Where an object sits: position, scale and rotation about z, each relative to its parent.
#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    // Degrees about z, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    // The product of the scales down to here (exact while no rotated parent scales unevenly).
    Vector3 lossyScale() const;

    // A point given in this object's own space, in world space; and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject& owner_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    float localRotation_ = 0;
};

}  // namespace engine
