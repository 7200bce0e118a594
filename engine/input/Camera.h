// The orthographic camera that shows the world: its transform's x and y are the centre of the view,
// orthographicSize is half the view's height in world units. Screen points are pixels of
// pixelWidth x pixelHeight, origin bottom-left, y up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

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

    float orthographicSize = 5;  // > 0
    int pixelWidth = 720;        // > 0
    int pixelHeight = 1280;      // > 0

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
