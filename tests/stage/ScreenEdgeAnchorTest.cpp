// The HUD keeps to the screen's edges on screens taller than 9:16, and follows a resized window.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "stage/ScreenEdgeAnchor.h"

namespace {

class ScreenEdgeAnchorTest : public ::testing::Test {
protected:
    ScreenEdgeAnchorTest() {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        top_ = engine::GameObject::Create("Top", canvas);
        top_->transform().SetLocalPosition({10, 600, 0});
        bottom_ = engine::GameObject::Create("Bottom", canvas);
        bottom_->transform().SetLocalPosition({-10, -410, 0});
    }
    ~ScreenEdgeAnchorTest() override { engine::Screen::SetSize(720, 1280); }

    engine::HeadlessRunner runner_;
    engine::GameObject* top_ = nullptr;
    engine::GameObject* bottom_ = nullptr;
};

TEST_F(ScreenEdgeAnchorTest, PiecesMoveOutByHalfTheExtraHeightOfATallerScreen) {
    const struct {
        int w, h;
        float extra;  // canvas units beyond the reference area at each end
    } cases[] = {
        {720, 1280, 0},    {1080, 2400, 160},  // 1.5 px per unit: 1600 units tall
        {1152, 2048, 0},  // 9:16 exactly
        {720, 1600, 160}, {1080, 1920, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(ScreenEdgeAnchor::ExtraHalfHeight(), c.extra);
    }

    engine::Screen::SetSize(1080, 2400);
    top_->AddComponent<ScreenEdgeAnchor>()->Init(ScreenEdgeAnchor::Edge::Top);
    bottom_->AddComponent<ScreenEdgeAnchor>()->Init(ScreenEdgeAnchor::Edge::Bottom);
    EXPECT_FLOAT_EQ(top_->transform().localPosition().y, 760);
    EXPECT_FLOAT_EQ(bottom_->transform().localPosition().y, -570);
    EXPECT_FLOAT_EQ(top_->transform().localPosition().x, 10);  // only y moves

    // A window resized to 9:16 brings them back at the next frame.
    engine::Screen::SetSize(720, 1280);
    runner_.StepFrame();
    EXPECT_FLOAT_EQ(top_->transform().localPosition().y, 600);
    EXPECT_FLOAT_EQ(bottom_->transform().localPosition().y, -410);
}

}  // namespace
