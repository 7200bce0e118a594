// The orthographic camera that shows the world: its transform's x and y are the centre of the view,
// orthographicSize is half the view's height in world units. Screen points are pixels of
// pixelWidth x pixelHeight, origin bottom-left, y up.
#pragma once
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/CameraList.h"

namespace engine {

class Camera final : public Component {
public:
    // The first camera (in the order they woke) that is active and enabled, or null.
    static Camera* main();

    Vector2 WorldToScreen(Vector3 world) const;
    // The point at z = 0.
    Vector3 ScreenToWorld(Vector2 screen) const;
    // Screen pixels per world unit (128 at 1280 px high with size 5).
    float pixelsPerUnit() const;

    // Through the main camera, or through a default one (size 5, 720 x 1280, at the origin) when
    // there is none, so that tools and tests can point at the world without building a camera.
    static Vector2 MainWorldToScreen(Vector3 world);
    static Vector3 MainScreenToWorld(Vector2 screen);
    // The main camera's pixel size, or 720 x 1280.
    static Vector2 MainPixelSize();

    // The reference screen (kDefaultWidth x kDefaultHeight units, origin at the centre, y up) fitted
    // whole into the main camera's pixels, centred, with room to spare at the sides of a wider screen
    // (or above and below a taller one): the units of the interface's canvases and pointer events.
    static float MainReferenceScale();  // pixels per unit
    static Vector2 MainReferenceToScreen(Vector2 reference);
    static Vector2 MainScreenToReference(Vector2 screen);

    float orthographicSize = 5;  // > 0
    int pixelWidth = kDefaultWidth;    // > 0
    int pixelHeight = kDefaultHeight;  // > 0

    // The reference screen's size, the default camera's.
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Finds the main camera again after a camera came or went, was shown or hidden.
    static Camera* FindMain(CameraList& list);
};

// Inline: the layout asks for these every frame.
inline Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e)
        return nullptr;
    CameraList& list = e->Service<CameraList>();
    return list.mainKnown ? list.main : FindMain(list);
}

inline Vector2 Camera::MainPixelSize() {
    const Camera* c = main();
    return c ? Vector2{static_cast<float>(c->pixelWidth), static_cast<float>(c->pixelHeight)}
             : Vector2{static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

inline float Camera::MainReferenceScale() {
    const Vector2 px = MainPixelSize();
    return std::min(px.x / static_cast<float>(kDefaultWidth), px.y / static_cast<float>(kDefaultHeight));
}

}  // namespace engine
