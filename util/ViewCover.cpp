/*
 * Init stores its arguments and places the sprite at once; later updates repeat the placement only
 * when the camera's view differs from placed_. Each picture is then scaled to cover the view, and
 * the one with the smallest scaled area wins. The object takes that picture, its scale and the
 * camera's centre, keeping its own z.
 */
#include "util/ViewCover.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

constexpr float kPixelsPerUnit = 128;  // a sprite's pixels per world unit

}  // namespace

void ViewCover::Init(engine::Camera* camera, engine::SpriteRenderer* renderer,
                     std::vector<const engine::Sprite*> pictures) {
    assert(camera && renderer && !pictures.empty() && "ViewCover needs a camera, a renderer and a picture");
    camera_ = camera;
    renderer_ = renderer;
    pictures_ = std::move(pictures);
    Place();
}

float ViewCover::CoverScale(engine::Vector2 view, engine::Vector2 picture) {
    if (picture.x <= 0 || picture.y <= 0)
        return 1;
    // The larger ratio fills both axes: a 16 x 9 view and a 10 x 10 picture give max(1.6, 0.9) =
    // 1.6, so 16 x 16 is drawn.
    return std::max(view.x / picture.x, view.y / picture.y);
}

ViewCover::View ViewCover::ViewNow() const {
    const engine::Vector3 p = camera_->transform().position();
    const float h = 2 * camera_->orthographicSize;
    const float w = h * static_cast<float>(camera_->pixelWidth) / static_cast<float>(camera_->pixelHeight);
    return {{p.x, p.y}, {w, h}};
}

bool ViewCover::UpdateIdle() const { return !camera_ || ViewNow() == placed_; }

void ViewCover::Place() {
    if (!camera_)
        return;
    const View view = ViewNow();
    // placed_ starts with a size of -1 by -1, which no view of positive size equals, so the first
    // call gets past this.
    if (view == placed_)
        return;
    placed_ = view;
    const engine::Sprite* best = nullptr;
    float bestScale = 1;
    float bestArea = 0;
    for (const engine::Sprite* s : pictures_) {
        const engine::Vector2 size{static_cast<float>(s->width) / kPixelsPerUnit,
                                   static_cast<float>(s->height) / kPixelsPerUnit};
        const float scale = CoverScale(view.size, size);
        const float area = size.x * size.y * scale * scale;
        if (!best || area < bestArea) {
            best = s;
            bestScale = scale;
            bestArea = area;
        }
    }
    renderer_->SetSprite(best);
    engine::Transform& t = transform();
    t.SetPosition({view.centre.x, view.centre.y, t.position().z});
    t.SetLocalScale({bestScale, bestScale, 1});
}
