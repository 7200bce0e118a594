// Keeps the world sprite on its object over the whole of a camera's view: centred on the camera and
// scaled so that the picture covers the view, whatever the screen's shape and the camera's zoom. Of
// the pictures it is given it shows the one that covers the view with the least to spare, as a
// picture is drawn (and rasterised) whole.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
struct Sprite;
class SpriteRenderer;
}  // namespace engine

class ViewCover : public engine::Component {
public:
    // Once, by the scene: at least one picture.
    void Init(engine::Camera* camera, engine::SpriteRenderer* renderer, std::vector<const engine::Sprite*> pictures);
    // The scale at which a picture of that size (world units) covers a view of that size.
    static float CoverScale(engine::Vector2 view, engine::Vector2 picture);

protected:
    void Update() override { Place(); }
    bool UpdateIdle() const override;

private:
    // The camera's view: its centre and its size in world units.
    struct View {
        engine::Vector2 centre;
        engine::Vector2 size;
        bool operator==(const View&) const = default;
    };
    View ViewNow() const;
    void Place();

    engine::Camera* camera_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;
    std::vector<const engine::Sprite*> pictures_;
    View placed_{{0, 0}, {-1, -1}};
};
