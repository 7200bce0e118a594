#include "util/ViewCover.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

constexpr float kPixelsPerUnit = 128;  // a sprite's pixels per world unit

}  // namespace

void ViewCover::Init(engine::Camera* camera, engine::SpriteRenderer* picture) {
    assert(camera && picture && picture->sprite() && "ViewCover needs a camera and a picture");
    camera_ = camera;
    picture_ = picture;
    Place();
}

float ViewCover::CoverScale(engine::Vector2 view, engine::Vector2 picture) {
    if (picture.x <= 0 || picture.y <= 0)
        return 1;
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
    if (view == placed_)
        return;
    placed_ = view;
    const engine::Sprite& s = *picture_->sprite();
    const engine::Vector2 picture{static_cast<float>(s.width) / kPixelsPerUnit, static_cast<float>(s.height) / kPixelsPerUnit};
    const float scale = CoverScale(view.size, picture);
    engine::Transform& t = transform();
    t.SetPosition({view.centre.x, view.centre.y, t.position().z});
    t.SetLocalScale({scale, scale, 1});
}
