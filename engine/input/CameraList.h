// The cameras and colliders of one engine that have woken and are not destroyed, in the order they
// woke: what Camera::main and the event system's world raycast walk.
#pragma once
#include <vector>

namespace engine {

class BoxCollider2D;
class Camera;
class Engine;

struct CameraList {
    // Keeps the cameras' pixel size on the screen's.
    explicit CameraList(Engine& engine);

    std::vector<Camera*> cameras;
    std::vector<BoxCollider2D*> colliders;
    // The first active and enabled of cameras, known while mainKnown; the layout asks every frame.
    Camera* main = nullptr;
    bool mainKnown = false;
};

}  // namespace engine
