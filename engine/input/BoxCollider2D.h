// The rectangle of a world object that the pointer can hit: size and offset in the object's local
// units, scaled by its world scale (rotation is not followed).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class BoxCollider2D final : public Component {
public:
    // Edges included.
    bool OverlapPoint(Vector2 world) const;
    // The rectangle's centre in the world.
    Vector2 worldCenter() const;

    Vector2 size{1, 1};
    Vector2 offset;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
