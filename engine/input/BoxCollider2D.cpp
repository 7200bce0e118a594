/*
 * Tests points against an upright rectangle around the transformed offset. A collider is in the
 * engine's CameraList from Awake to OnDestroy, so disabling it does not take it out.
 */
#include "engine/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/CameraList.h"

namespace engine {

Vector2 BoxCollider2D::worldCenter() const {
    const Vector3 c = transform().TransformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // The absolute scale keeps mirrored objects hittable: size 2 at scale -3 reaches 3 units to
    // each side.
    const Vector3 s = transform().lossyScale();
    const Vector2 c = worldCenter();
    return std::fabs(world.x - c.x) <= size.x * std::fabs(s.x) / 2 &&
           std::fabs(world.y - c.y) <= size.y * std::fabs(s.y) / 2;
}

void BoxCollider2D::Awake() { Engine::Current()->Service<CameraList>().colliders.push_back(this); }

void BoxCollider2D::OnDestroy() { std::erase(Engine::Current()->Service<CameraList>().colliders, this); }

}  // namespace engine
