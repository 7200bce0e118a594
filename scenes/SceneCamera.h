// The camera every scene starts with: orthographic, half a height of 5 world units at 720 x 1280 px;
// its OrthoCameraScaler shows more world above and below on narrower screens. Behind everything
// it shows the backdrop, which fills the sides of a window wider than the game.
#pragma once
#include "engine/ui/Color.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class SceneCamera {
public:
    static constexpr float kOrthographicSize = 5;
    // In front of everything the scene draws (effects sit at z = -2).
    static constexpr float kZ = -10;
    // Behind everything, in drawing order and in depth.
    static constexpr int kOrderBackdrop = -1000;
    static constexpr float kBackdropZ = 10;

    // A root object "Main Camera" with the camera and its scaler, and a root "Backdrop" that covers
    // the camera's view, tinted so.
    static engine::Camera* Create(engine::Color backdropTint = {1, 1, 1, 1});
};
