// The stage screen on phones of every shape and on wide windows: the board with its frame fills the
// room the HUD leaves, inside the screen and clear of every HUD piece, the backdrop covers the whole
// view behind it, and a window's dim the whole screen in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiElement.h"
#include "scenes/SpriteNames.h"
#include "stage/BoardCamera.h"
#include "tests/scenes/SceneFixture.h"

namespace {

// Screen pixels, origin bottom-left.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box ElementBox(const engine::UiElement& e) {
    const engine::Vector2 half = e.scaledSize() * 0.5f;
    const engine::Vector2 a = engine::Canvas::CanvasToScreenPoint(e.canvasPosition() - half);
    const engine::Vector2 b = engine::Canvas::CanvasToScreenPoint(e.canvasPosition() + half);
    return {a.x, a.y, b.x, b.y};
}

Box BoardBox(const MainBoard& board) {
    const float frame = static_cast<float>(engine::SpriteLibrary::Get(SpriteNames::CellBack("ct"))->height) / 128;
    const float left = board.GetHolderLeftLine() - frame;
    const float bottom = board.GetHolderBottomLine() - frame;
    const float right = -board.GetHolderLeftLine() + frame;
    const float top = -board.GetHolderBottomLine() + frame;
    const engine::Vector2 a = engine::Camera::MainWorldToScreen({left, bottom, 0});
    const engine::Vector2 b = engine::Camera::MainWorldToScreen({right, top, 0});
    return {a.x, a.y, b.x, b.y};
}

class StageLayoutTest : public SceneFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        SceneFixture::TearDown();
    }

    void Resize(int w, int h) {
        engine::Screen::SetSize(w, h);
        Runner().StepFrame();
        Runner().StepFrame();
    }
};

TEST_F(StageLayoutTest, TheBoardFillsTheRoomBetweenTheHudPiecesOnEveryScreen) {
    StartGame(true);
    const struct {
        int w, h;
        float share[2];  // of the width of the game's 9:16 column, at least: the 5 x 5 and the 10 x 10 board
    } screens[] = {{720, 1280, {0.5f, 0.95f}}, {1080, 1920, {0.5f, 0.95f}}, {1080, 2400, {0.75f, 0.95f}},
                   {1440, 3200, {0.75f, 0.95f}}, {1280, 720, {0.5f, 0.95f}}, {1920, 1080, {0.5f, 0.95f}}};
    // The tutorial's 5 x 5 board and the largest, 10 x 10.
    for (int stage : {1, 2}) {
        MainBoard* board = EnterStage(stage);
        ASSERT_NE(board, nullptr);
        GameStageCanvas& canvas = *board->uiCanvas();
        for (const auto& s : screens) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " at " << s.w << "x" << s.h);
            Resize(s.w, s.h);
            const Box b = BoardBox(*board);
            EXPECT_GE(b.left, 0);
            EXPECT_GE(b.bottom, 0);
            EXPECT_LE(b.right, static_cast<float>(s.w));
            EXPECT_LE(b.top, static_cast<float>(s.h));
            const float column = std::min(static_cast<float>(s.w), static_cast<float>(s.h) * 9 / 16);
            EXPECT_GE((b.right - b.left) / column, s.share[stage - 1]);
            // Centred across, and on the cells' own pixels: the pointer finds them where they are drawn.
            EXPECT_NEAR((b.left + b.right) / 2, static_cast<float>(s.w) / 2, 1);
            for (const char* piece : {"TopBar", "BottomBar", "GemCount", "MineCount", "Gold", "ItemBar",
                                      "PauseButton", "StageLevel", "ClickCount", "Score", "Gauge"}) {
                engine::GameObject* go = canvas.gameObject().FindChild(piece);
                ASSERT_NE(go, nullptr) << piece;
                go->ForEachInTree([&](engine::GameObject& g) {
                    if (const auto* e = g.GetComponent<engine::UiElement>()) {
                        EXPECT_FALSE(b.Overlaps(ElementBox(*e))) << piece << "/" << g.name();
                    }
                });
            }
        }
        Resize(720, 1280);
        GameManager::Instance()->ChangeScene(SceneState::SS_GameStage, SceneState::SS_StageMap);
        Runner().RunFor(2);
    }
}

TEST_F(StageLayoutTest, TheBackdropCoversTheWholeViewWhateverTheShapeAndZoom) {
    StartGame(true);
    for (int stage : {1, 2}) {
        ASSERT_NE(EnterStage(stage), nullptr);
        engine::GameObject* back = engine::GameObject::Find("Backdrop");
        ASSERT_NE(back, nullptr);
        for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 2400}, {1440, 3200}, {1280, 720}, {2560, 1080}}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " at " << w << "x" << h);
            Resize(w, h);
            const engine::Sprite* picture = back->GetComponent<engine::SpriteRenderer>()->sprite();
            ASSERT_NE(picture, nullptr);
            const engine::Camera* camera = engine::Camera::main();
            const engine::Vector3 c = camera->transform().position();
            const float halfH = camera->orthographicSize;
            const float halfW = halfH * static_cast<float>(w) / static_cast<float>(h);
            const engine::Vector3 p = back->transform().position();
            const engine::Vector3 scale = back->transform().lossyScale();
            const float pw = static_cast<float>(picture->width) / 128 * scale.x / 2;
            const float ph = static_cast<float>(picture->height) / 128 * scale.y / 2;
            EXPECT_LE(p.x - pw, c.x - halfW + 1e-4f);
            EXPECT_GE(p.x + pw, c.x + halfW - 1e-4f);
            EXPECT_LE(p.y - ph, c.y - halfH + 1e-4f);
            EXPECT_GE(p.y + ph, c.y + halfH - 1e-4f);
        }
        Resize(720, 1280);
        GameManager::Instance()->ChangeScene(SceneState::SS_GameStage, SceneState::SS_StageMap);
        Runner().RunFor(2);
    }
}

TEST_F(StageLayoutTest, TheStagesWindowsDimTheWholeScreenWhateverItsShape) {
    StartGame(true);
    MainBoard* board = EnterStage(1);
    ASSERT_NE(board, nullptr);
    GameStageCanvas& canvas = *board->uiCanvas();
    for (const auto& [w, h] : {std::pair{1920, 1080}, {2560, 1080}, {1440, 3200}}) {
        Resize(w, h);
        for (const char* path : {"GoalWindow/Body", "PauseWindow/Panel", "SaleWindow/Panel"}) {
            SCOPED_TRACE(testing::Message() << path << " at " << w << "x" << h);
            engine::GameObject* go = canvas.gameObject().FindChild(path);
            ASSERT_NE(go, nullptr);
            const Box dim = ElementBox(*go->GetComponent<engine::UiElement>());
            EXPECT_LE(dim.left, 0);
            EXPECT_LE(dim.bottom, 0);
            EXPECT_GE(dim.right, static_cast<float>(w));
            EXPECT_GE(dim.top, static_cast<float>(h));
        }
    }
}

TEST(BoardCameraFit, TheBoardTakesTheTighterOfTheBandsWidthAndHeightUpToTheLargestZoom) {
    const BoardCamera::Band band{369, -374, 700};
    const struct {
        engine::Vector2 board;
        float extra;
        float zoom;
    } cases[] = {
        {{398, 398}, 0, 1},                        // 9:16: its own size
        {{398, 398}, 160, 1063.0f / 743},          // a taller screen: as much as the band grew
        {{398, 398}, 600, BoardCamera::kMaxZoom},  // but not without end
        {{748, 748}, 0, 700.0f / 748},             // wider than the band: shrinks to fit
        {{678, 748}, 0, 743.0f / 748},             // 9 x 10: the height binds
        {{678, 748}, 160, 700.0f / 678},           // a taller screen frees the height: the width binds
        {{0, 0}, 0, 1},                            // no grid yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.x << "x" << c.board.y << " extra " << c.extra);
        const BoardCamera::Fit fit = BoardCamera::FitFor(c.board, band, c.extra);
        EXPECT_FLOAT_EQ(fit.zoom, c.zoom);
    }
    // The board's centre goes to the band's, which the HUD's edges move alike.
    EXPECT_FLOAT_EQ(BoardCamera::FitFor({398, 398}, band, 160).centreY, -2.5f);
}

}  // namespace
