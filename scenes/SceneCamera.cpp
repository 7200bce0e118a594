/*
 * Sets up a scene's view: a camera at a fixed depth, a scaler that fits its size to the screen,
 * and a backdrop picture kept over the camera's view. The camera is completed first because the
 * scaler and the ViewCover both work from it.
 */
#include "scenes/SceneCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/SpriteNames.h"
#include "util/OrthoCameraScaler.h"
#include "util/ViewCover.h"

engine::Camera* SceneCamera::Create(engine::Color backdropTint) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform().SetLocalPosition({0, 0, kZ});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    // The drawing area now; Screen::SetSize keeps it current afterwards.
    camera->pixelWidth = engine::Screen::width();
    camera->pixelHeight = engine::Screen::height();
    // 5 rather than the scaler's 6.4: 128 px per world unit at 1280 px, which the boards are drawn for.
    auto* scaler = go->AddComponent<OrthoCameraScaler>();
    // The reference size and the camera must both be set before Apply, which has nothing to work
    // on without them.
    scaler->referenceSize = kOrthographicSize;
    scaler->camera = camera;
    scaler->Apply();

    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    backdrop->transform().SetLocalPosition({0, 0, kBackdropZ});
    auto* picture = backdrop->AddComponent<engine::SpriteRenderer>();
    picture->sortingOrder = kOrderBackdrop;
    picture->SetColor(backdropTint);
    // It gets both the normal and the tall backdrop, along with the camera and the renderer to
    // show them.
    backdrop->AddComponent<ViewCover>()->Init(
        camera, picture,
        {engine::SpriteLibrary::Get(SpriteNames::kBackdrop), engine::SpriteLibrary::Get(SpriteNames::kBackdropTall)});
    return camera;
}
