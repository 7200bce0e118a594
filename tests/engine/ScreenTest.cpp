/*
 * Changes the screen size and checks that cameras and the canvas scale follow it, and that a size
 * without area changes nothing. The size is static and outlives each engine, so the fixture puts
 * back 720 x 1280, which the first test takes as its start.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"

using engine::Camera;
using engine::GameObject;
using engine::Screen;

class ScreenTest : public ::testing::Test {
protected:
    ~ScreenTest() override { Screen::SetSize(720, 1280); }  // the size is the process's
    engine::HeadlessRunner runner;
};

TEST_F(ScreenTest, SetSizeReachesCamerasMadeBeforeAndAfter) {
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    Camera* before = GameObject::Create("before")->AddComponent<Camera>();
    Screen::SetSize(1152, 2048);
    Camera* after = GameObject::Create("after")->AddComponent<Camera>();
    for (Camera* c : {before, after}) {
        SCOPED_TRACE(c->gameObject().name());
        EXPECT_EQ(c->pixelWidth, 1152);
        EXPECT_EQ(c->pixelHeight, 2048);
    }
    EXPECT_FLOAT_EQ(before->pixelsPerUnit(), 2048 / 10.0f);
    // 1152 / 720 and 2048 / 1280 are both 1.6, so width and height agree on the scale.
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFactor(), 1.6f) << "the canvas follows the camera's pixels";
}

TEST_F(ScreenTest, AnEmptySizeIsRefused) {
    Camera* cam = GameObject::Create("camera")->AddComponent<Camera>();
    Screen::SetSize(1080, 2400);
    // One side at zero or below is enough to refuse both. The first entry names std::pair so that
    // the others take its type.
    for (const auto& [w, h] : {std::pair{0, 0}, {0, 800}, {600, -1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 2400);
        EXPECT_EQ(cam->pixelWidth, 1080);
    }
}
