/*
 * Checks how a canvas fits its 720 x 1280 reference area into screens of other shapes, and how
 * elements on it derive their rectangle. Canvas points are measured from the screen centre, in
 * reference units. The screen size comes from the main camera, so tests change it there and the
 * canvas answers with the new scale. The remaining cases cover image and text defaults and the
 * values an image accepts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

using engine::Canvas;
using engine::GameObject;
using engine::Vector2;

class CanvasTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    Canvas* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();

    void Screen(int w, int h) {
        engine::Camera* cam = engine::Camera::main();
        // Reusing the main camera lets a loop change the size again and again without adding
        // cameras that would not be the main one.
        if (!cam)
            cam = GameObject::Create("camera")->AddComponent<engine::Camera>();
        cam->pixelWidth = w;
        cam->pixelHeight = h;
    }
};

TEST_F(CanvasTest, ScreenAndCanvasFitTheReferenceAreaWithBars) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvas, screen;
    };
    const Case cases[] = {
        {720, 1280, 1, {0, 0}, {360, 640}},
        {720, 1280, 1, {-360, -640}, {0, 0}},
        {1080, 1920, 1.5f, {100, -200}, {690, 660}},
        {1440, 1280, 1, {360, 640}, {1080, 1280}},      // wider: bars at the sides
        {720, 1600, 1, {0, 640}, {360, 1440}},           // taller: bars above and below
        {1080, 2160, 1.5f, {-360, 0}, {0, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen(c.w, c.h);
        // The scale is the smaller of width / 720 and height / 1280, so the whole area stays
        // visible. For 1080 x 2160 that is min(1.5, 1.6875) = 1.5.
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        const Vector2 s = canvas->CanvasToScreen(c.canvas);
        // Screen centre plus canvas point times scale: at 1080 x 1920, (540 + 100 x 1.5, 960 - 200
        // x 1.5) = (690, 660).
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
        const Vector2 back = canvas->ScreenToCanvas(c.screen);
        EXPECT_FLOAT_EQ(back.x, c.canvas.x);
        EXPECT_FLOAT_EQ(back.y, c.canvas.y);
    }
}

TEST_F(CanvasTest, WithoutACameraTheReferenceScreenIsAssumed) {
    EXPECT_EQ(Canvas::ScreenToCanvasPoint({0, 1280}), (Vector2{-360, 640}));
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1);
    EXPECT_EQ(Canvas::referenceWidth, 720);
    EXPECT_EQ(Canvas::referenceHeight, 1280);
}

TEST_F(CanvasTest, ElementRectIsCentredOnItsPositionAndScaled) {
    GameObject* panel = GameObject::Create("panel", &canvas->gameObject());
    panel->transform().SetLocalPosition({100, 50, 0});
    panel->transform().SetLocalScale({2, 0.5f, 1});
    GameObject* go = GameObject::Create("image", panel);
    go->transform().SetLocalPosition({10, 0, 0});  // canvas (120, 50)
    auto* image = go->AddComponent<engine::Image>();
    image->size = {40, 40};  // 80 x 20 after the panel's scale
    // The panel's scale applies to the child's offset as well: 100 + 10 x 2 = 120.
    EXPECT_EQ(image->canvasPosition(), (Vector2{120, 50}));
    EXPECT_EQ(image->scaledSize(), (Vector2{80, 20}));
    EXPECT_EQ(image->canvas(), canvas);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{120, 50}, true}, {{80, 40}, true}, {{160, 60}, true},
        {{79, 50}, false}, {{161, 50}, false}, {{120, 39}, false}, {{120, 61}, false},
    };
    // The rectangle reaches 40 and 10 to either side of its centre: x from 80 to 160, y from 40 to
    // 60, with the edges inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(image->Contains(c.p), c.inside);
    }
}

TEST_F(CanvasTest, ImageFillAndNativeSize) {
    auto* image = GameObject::Create("image", &canvas->gameObject())->AddComponent<engine::Image>();
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(image->color(), engine::Color::White());
    EXPECT_EQ(image->type(), engine::Image::Type::Simple);
    // Fill is held to 0..1. NaN needs its own care, since it compares false with both limits and
    // could slip through a plain clamp; it must become 0.
    const std::pair<float, float> fills[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {std::nanf(""), 0}};
    for (const auto& [given, kept] : fills) {
        SCOPED_TRACE(given);
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept);
    }
    image->SetNativeSize();
    EXPECT_EQ(image->size, (Vector2{100, 100})) << "no sprite, no change";
    engine::SpriteLibrary::Register({"CanvasTest.bar", 300, 24});
    image->SetSprite(engine::SpriteLibrary::Get("CanvasTest.bar"));
    image->SetNativeSize();
    EXPECT_EQ(image->size, (Vector2{300, 24}));
    // Only the alpha changes; the white stays.
    image->SetAlpha(0.5f);
    EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(CanvasTest, TextIsNoRaycastTargetByDefault) {
    auto* text = GameObject::Create("label", &canvas->gameObject())->AddComponent<engine::Text>();
    EXPECT_FALSE(text->raycastTarget);
    text->SetText("12,345");
    EXPECT_EQ(text->text(), "12,345");
    auto* image = GameObject::Create("image", &canvas->gameObject())->AddComponent<engine::Image>();
    EXPECT_TRUE(image->raycastTarget);
}
