/*
 * Checks the mapping between world units and screen pixels for an orthographic camera, and which
 * camera answers the static calls. Screen points count up from the bottom-left corner, and the
 * camera's own position lands in the middle of the screen. A fresh camera and the view used
 * without one both assume 720 x 1280 pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Camera.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class CameraTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
};

TEST_F(CameraTest, WorldAndScreenRoundTripAt128PixelsPerUnit) {
    Camera* cam = GameObject::Create("camera")->AddComponent<Camera>();
    // Pixel height over twice the orthographic size: 1280 / (2 x 5) = 128. World (1, 1) is thus
    // (360 + 128, 640 + 128) = (488, 768).
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 128);
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {360, 640}},
        {{1, 1, 0}, {488, 768}},
        {{-2.8125f, -5, 0}, {0, 0}},  // the view's bottom-left corner
        {{2.8125f, 5, 0}, {720, 1280}},
        {{0.5f, -1.25f, 3}, {424, 480}},  // z does not move the point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        const Vector2 s = cam->WorldToScreen(c.world);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
        const Vector3 back = cam->ScreenToWorld(s);
        EXPECT_FLOAT_EQ(back.x, c.world.x);
        EXPECT_FLOAT_EQ(back.y, c.world.y);
        EXPECT_EQ(back.z, 0);
    }
}

TEST_F(CameraTest, ViewFollowsTheCameraPositionSizeAndPixels) {
    GameObject* go = GameObject::Create("camera");
    go->transform().SetLocalPosition({2, 3, -10});
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->pixelWidth = 1080;
    cam->pixelHeight = 2160;
    EXPECT_EQ(cam->WorldToScreen({2, 3, 0}), (Vector2{540, 1080})) << "the camera looks at its own x, y";
    // The point lies 6.4 above the camera, exactly its half height, so it meets the top edge.
    EXPECT_FLOAT_EQ(cam->WorldToScreen({2, 9.4f, 0}).y, 2160);
    const Vector3 w = cam->ScreenToWorld({0, 0});
    // The scale is 2160 / 12.8 = 168.75 pixels per unit, so the left edge is 3.2 units from the
    // camera, at -1.2.
    EXPECT_FLOAT_EQ(w.x, 2 - 540 / (2160 / 12.8f));
    EXPECT_FLOAT_EQ(w.y, 3 - 6.4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("a");
    Camera* first = a->AddComponent<Camera>();
    Camera* second = GameObject::Create("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    a->SetActive(true);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().Destroy();
    runner.StepFrame();
    // The first camera still exists but is disabled, so there is none to return.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, WithoutACameraTheDefaultViewIsUsed) {
    EXPECT_EQ(Camera::MainWorldToScreen({1, 1, 0}), (Vector2{488, 768}));
    EXPECT_EQ(Camera::MainPixelSize(), (Vector2{720, 1280}));
    Camera* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->pixelWidth = 1440;
    cam->pixelHeight = 2560;
    // Twice the pixels at the same size gives 256 per unit: 720 + 256 = 976.
    EXPECT_EQ(Camera::MainWorldToScreen({1, 1, 0}), (Vector2{976, 1536}));
    EXPECT_EQ(Camera::MainPixelSize(), (Vector2{1440, 2560}));
}

TEST_F(CameraTest, ZeroSizeMapsEveryScreenPointToTheCentre) {
    Camera* cam = GameObject::Create("camera")->AddComponent<Camera>();
    // No finite pixels-per-unit exists at size 0; the expected answer is the camera's own
    // position.
    cam->orthographicSize = 0;
    const Vector3 w = cam->ScreenToWorld({100, 100});
    EXPECT_EQ(w, (Vector3{0, 0, 0}));
}
