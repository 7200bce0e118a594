/*
 * Maps points between the world, screen pixels and the interface's reference units. The calls on
 * one camera and those on the main camera share ToScreen and ToWorld, which work on a View, so the
 * case without a camera is settled once in ViewOf. Cameras join the engine's CameraList in Awake
 * and leave it in OnDestroy; the main one is remembered there until a camera is enabled or
 * disabled.
 */
#include "engine/input/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/CameraList.h"

namespace engine {
namespace {

// What a camera needs to map points: where it looks and how many pixels it spans.
struct View {
    Vector3 position;
    float size = 5;
    float width = Camera::kDefaultWidth;
    float height = Camera::kDefaultHeight;
};

View ViewOf(const Camera* c) {
    if (!c)
        return {};
    return {c->transform().position(), c->orthographicSize, static_cast<float>(c->pixelWidth),
            static_cast<float>(c->pixelHeight)};
}

// Half the height is size units, so 1280 pixels at size 5 give 1280 / 10 = 128. A size of 0 or
// less gives 0, which ToWorld must not divide by.
float PixelsPerUnit(const View& v) { return v.size > 0 ? v.height / (2 * v.size) : 0; }

Vector2 ToScreen(const View& v, Vector3 world) {
    const float ppu = PixelsPerUnit(v);
    // In the default view the world point (1, 0) lands at 128 + 360 = 488 across and 640 up.
    return {(world.x - v.position.x) * ppu + v.width / 2, (world.y - v.position.y) * ppu + v.height / 2};
}

Vector3 ToWorld(const View& v, Vector2 screen) {
    const float ppu = PixelsPerUnit(v);
    if (ppu == 0)
        return {v.position.x, v.position.y, 0};
    return {(screen.x - v.width / 2) / ppu + v.position.x, (screen.y - v.height / 2) / ppu + v.position.y, 0};
}

}  // namespace

Camera* Camera::FindMain(CameraList& list) {
    auto it = std::find_if(list.cameras.begin(), list.cameras.end(),
                           [](const Camera* c) { return c->isActiveAndEnabled(); });
    list.main = it != list.cameras.end() ? *it : nullptr;
    // Set even when no camera was found, so that a null result is remembered too.
    list.mainKnown = true;
    return list.main;
}

// Whether a camera is active and enabled changes only around these two.
void Camera::OnEnable() { Engine::Current()->Service<CameraList>().mainKnown = false; }
void Camera::OnDisable() { Engine::Current()->Service<CameraList>().mainKnown = false; }

void Camera::Awake() {
    // Overwrites any pixel size set before the camera woke.
    pixelWidth = Screen::width();
    pixelHeight = Screen::height();
    Engine::Current()->Service<CameraList>().cameras.push_back(this);
}

void Camera::OnDestroy() { std::erase(Engine::Current()->Service<CameraList>().cameras, this); }

Vector2 Camera::WorldToScreen(Vector3 world) const { return ToScreen(ViewOf(this), world); }

Vector3 Camera::ScreenToWorld(Vector2 screen) const { return ToWorld(ViewOf(this), screen); }

float Camera::pixelsPerUnit() const { return PixelsPerUnit(ViewOf(this)); }

Vector2 Camera::MainWorldToScreen(Vector3 world) { return ToScreen(ViewOf(main()), world); }

Vector3 Camera::MainScreenToWorld(Vector2 screen) { return ToWorld(ViewOf(main()), screen); }

Vector2 Camera::MainReferenceToScreen(Vector2 reference) {
    // On 1440 x 1280 pixels the scale is min(2, 1) = 1, so reference (360, 0) lands at (1080,
    // 640), leaving 360 pixels free at the right.
    return reference * MainReferenceScale() + MainPixelSize() * 0.5f;
}

Vector2 Camera::MainScreenToReference(Vector2 screen) {
    const float scale = MainReferenceScale();
    const Vector2 d = screen - MainPixelSize() * 0.5f;
    return scale > 0 ? Vector2{d.x / scale, d.y / scale} : Vector2{};
}

}  // namespace engine
