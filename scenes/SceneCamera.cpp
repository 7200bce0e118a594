#include "scenes/SceneCamera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"

engine::Camera* SceneCamera::Create() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform().SetLocalPosition({0, 0, kZ});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    camera->pixelWidth = kPixelWidth;
    camera->pixelHeight = kPixelHeight;
    return camera;
}
