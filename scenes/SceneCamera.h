// The camera every scene starts with: orthographic, half a height of 5 world units at 720 x 1280 px;
// its OrthoCameraScaler shows more world above and below on narrower screens.
#pragma once

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class SceneCamera {
public:
    static constexpr float kOrthographicSize = 5;
    // In front of everything the scene draws (effects sit at z = -2).
    static constexpr float kZ = -10;

    // A root object "Main Camera" with the camera and its scaler.
    static engine::Camera* Create();
};
