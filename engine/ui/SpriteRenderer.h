// A sprite drawn in the world, centred on its object, in world units (its pixel size / 128).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Only the alpha, as fades change it.
    void SetAlpha(float a) { color_.a = a; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // Higher draws on top; equal orders draw by z (nearer the camera on top), then tree order.
    int sortingOrder = 0;
    bool flipX = false;

private:
    const Sprite* sprite_ = nullptr;  // owned by the SpriteLibrary; none draws nothing
    Color color_;
    Material material_;
};

}  // namespace engine
