// The camera every scene starts with: orthographic, half a height of 5 world units, 720 x 1280 px.
#pragma once

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class SceneCamera {
public:
    static constexpr float kOrthographicSize = 5;
    static constexpr int kPixelWidth = 720;
    static constexpr int kPixelHeight = 1280;
    // In front of everything the scene draws (effects sit at z = -2).
    static constexpr float kZ = -10;

    // A root object "Main Camera" with the camera.
    static engine::Camera* Create();
};
