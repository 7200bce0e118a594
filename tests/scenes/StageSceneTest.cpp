// The stage scene as the stage map opens it: its parts are wired, the goal window starts the
// stage, and the pointer reaches every cell of the largest board and every HUD button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BaseState.h"
#include "board/Cell.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "board/CellSpriteManager.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "stage/EffectManager.h"
#include "scenes/StageSceneBuilder.h"
#include "scenes/templates/CellTemplate.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/PauseWindow.h"
#include "tests/scenes/SceneFixture.h"

namespace {

// A wrong path is reported here and gives the point 0, 0, so the test goes on to its next checks
// without touching a null object.
engine::Vector2 ButtonScreen(GameStageCanvas& canvas, const char* path) {
    engine::GameObject* go = canvas.gameObject().FindChild(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? engine::Canvas::CanvasToScreenPoint(go->GetComponent<engine::UiElement>()->canvasPosition())
              : engine::Vector2{};
}

// Press and release come without a frame between them; callers run one or more frames afterwards
// where the effect needs them.
void Tap(engine::Vector2 at) {
    engine::EventSystem::Current()->PointerDown(at);
    engine::EventSystem::Current()->PointerUp(at);
}

class StageSceneTest : public SceneFixture {};

TEST_F(StageSceneTest, TheGoalWindowTapStartsTheStageUpToTheFirstWaitForInput) {
    StartGame(false);
    MainBoard* board = EnterStage(1);
    ASSERT_NE(board, nullptr);
    // The stage stays in its first state for as long as the goal window is up.
    EXPECT_EQ(board->State(), StageState::Init);
    EXPECT_EQ(board->Width(), 5);
    EXPECT_EQ(board->Height(), 5);
    EXPECT_FLOAT_EQ(board->CellWidth(), CellTemplate::kScale);
    EXPECT_FLOAT_EQ(board->CellHeight(), CellTemplate::kScale);

    // One state on each of the fifteen hosts, in index order.
    for (int i = 0; i < StageStateManager::kStateCount; ++i) {
        // The states are numbered from 0 without gaps, so the loop index can be cast straight to a
        // state.
        const auto ss = static_cast<StageState>(i);
        SCOPED_TRACE(std::string(Name(ss)));
        BaseState* state = board->StateManager().FindState(ss);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->gameObject().name(), "State" + std::string(Name(ss)));
        // The host is a grandchild of the board: one object in between holds all the state hosts.
        EXPECT_EQ(state->gameObject().parent()->parent(), &board->gameObject());
    }

    // The objects the end tally starts its effects from.
    GameStageCanvas& canvas = *board->uiCanvas();
    for (const char* name : {"GemCount", "MineCount", "ClickCount"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(canvas.gameObject().FindChild(name), nullptr);
    }
    const engine::Vector3 clicks = canvas.GetPositionUiObject("ClickCount");
    // Both coordinates at zero are taken to mean that no real place was found for the counter.
    EXPECT_FALSE(clicks.x == 0 && clicks.y == 0);

    Tap(ButtonScreen(canvas, StageSceneBuilder::kGoalTapPath));
    // Waits for the state and not for a fixed time, with 5 seconds as the limit before the test
    // gives up.
    ASSERT_TRUE(Runner().RunUntil([&] { return board->State() == StageState::InputWait; }, 5));
    EXPECT_FALSE(canvas.Goal()->IsActive());
    EXPECT_FALSE(canvas.SaleWindow()->IsActive());
    EXPECT_FALSE(canvas.Pause()->IsActive());
}

TEST_F(StageSceneTest, OnAKeyboardReturnOrSpaceTapsTheGoalWindow) {
    StartGame(false);
    // Each key needs a goal window of its own, so the stage is entered again in every round.
    for (engine::Key key : {engine::Key::Return, engine::Key::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        MainBoard* board = EnterStage(1);
        ASSERT_NE(board, nullptr);
        GameStageCanvas& canvas = *board->uiCanvas();
        // Another key leaves the window up.
        engine::EventSystem::Current()->KeyUp(engine::Key::A);
        // Half a second gives a wrong reaction to the other key time to show before the window is
        // checked.
        Runner().RunFor(0.5);
        EXPECT_TRUE(canvas.Goal()->IsActive());
        engine::EventSystem::Current()->KeyDown(key);
        Runner().StepFrame();
        engine::EventSystem::Current()->KeyUp(key);
        ASSERT_TRUE(Runner().RunUntil([&] { return board->State() == StageState::InputWait; }, 5));
        EXPECT_FALSE(canvas.Goal()->IsActive());
        // Back to the map, with two seconds for the change of scene, so that the next round can
        // enter the stage anew.
        GameManager::Instance()->ChangeScene(SceneState::SS_GameStage, SceneState::SS_StageMap);
        Runner().RunFor(2);
    }
}

TEST_F(StageSceneTest, ThePointerReachesEveryCellOfATenByTenBoardAndEveryHudButton) {
    StartGame(true);
    MainBoard* board = EnterStage(2);
    ASSERT_NE(board, nullptr);
    GameStageCanvas& canvas = *board->uiCanvas();
    Tap(ButtonScreen(canvas, StageSceneBuilder::kGoalTapPath));
    ASSERT_TRUE(Runner().RunUntil([&] { return board->State() == StageState::InputWait; }, 5));
    // The loop below covers the largest board only if this stage really is 10 x 10, so the size is
    // asserted first.
    ASSERT_EQ(board->Width(), 10);
    ASSERT_EQ(board->Height(), 10);

    engine::EventSystem* es = engine::EventSystem::Current();
    for (int x = 0; x < board->Width(); ++x)
        for (int y = 0; y < board->Height(); ++y) {
            SCOPED_TRACE(testing::Message() << "slot " << x << ", " << y);
            const Cell* cell = board->CellAt(x, y);
            ASSERT_NE(cell, nullptr);
            // Goes from the slot's place in the world through the camera to a screen point, the
            // same way round as a player would aim at the cell.
            const engine::Vector2 at =
                engine::Camera::MainWorldToScreen({board->GetXPosition(x), board->GetYPosition(y), 0});
            // Inside the screen, and nothing of the HUD over it.
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, 720);
            const engine::EventSystem::Hit hit = es->Raycast(at);
            EXPECT_FALSE(hit.ui);
            // The hit must be this very cell, which shows that the board's positions and the
            // cells' touch areas agree and that no neighbour overlaps the centre.
            EXPECT_EQ(hit.object, &cell->gameObject());
        }

    // The pause button opens the pause window; its buttons are then on top.
    const engine::Vector2 pause = ButtonScreen(canvas, StageSceneBuilder::kPauseButtonName);
    // Before the tap the button itself must be the topmost object at its own centre.
    EXPECT_EQ(es->Raycast(pause).object, canvas.gameObject().FindChild(StageSceneBuilder::kPauseButtonName));
    Tap(pause);
    Runner().StepFrame();
    ASSERT_TRUE(canvas.Pause()->IsActive());
    for (const char* path : {StageSceneBuilder::kResumeButtonPath, StageSceneBuilder::kExitButtonPath}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(es->Raycast(ButtonScreen(canvas, path)).object, canvas.gameObject().FindChild(path));
    }
    // The window stops the pointer before the board.
    EXPECT_TRUE(es->Raycast(engine::Camera::MainWorldToScreen({board->GetXPosition(0), board->GetYPosition(0), 0})).ui);
    Tap(ButtonScreen(canvas, StageSceneBuilder::kResumeButtonPath));
    Runner().StepFrame();
    EXPECT_FALSE(canvas.Pause()->IsActive());
}

TEST_F(StageSceneTest, ThePauseWindowsExitGivesTheStageUpToTheResultScene) {
    StartGame(false);
    MainBoard* board = EnterStage(1);
    ASSERT_NE(board, nullptr);
    GameStageCanvas& canvas = *board->uiCanvas();
    Tap(ButtonScreen(canvas, StageSceneBuilder::kGoalTapPath));
    ASSERT_TRUE(Runner().RunUntil([&] { return board->State() == StageState::InputWait; }, 5));
    // Stage 1 opens with its tutorial, which dims the pause button: the player skips it first.
    engine::GameObject* skip = canvas.gameObject().FindChild(StageSceneBuilder::kTutorialSkipPath);
    // The tutorial may take a moment to appear after the board starts waiting, so the test waits
    // up to a second for its skip button before tapping it.
    ASSERT_TRUE(Runner().RunUntil([&] { return skip->activeInHierarchy(); }, 1));
    Tap(ButtonScreen(canvas, StageSceneBuilder::kTutorialSkipPath));
    Runner().StepFrame();
    Tap(ButtonScreen(canvas, StageSceneBuilder::kPauseButtonName));
    Runner().StepFrame();
    Tap(ButtonScreen(canvas, StageSceneBuilder::kExitButtonPath));
    // The manager is looked up before the change of scene and used after it, so it has to outlive
    // the stage.
    GameManager* gm = engine::FindObjectOfType<GameManager>();
    ASSERT_TRUE(Runner().RunUntil([&] { return gm->CurrentScene() == SceneState::SS_Result; }, 5));
    ASSERT_TRUE(gm->CurPlayerRec().has_value());
    EXPECT_EQ(gm->CurPlayerRec()->stage_, 1);
    // Leaving through the pause window still makes a record for stage 1, but one that counts as
    // not won.
    EXPECT_FALSE(gm->CurPlayerRec()->success_);
    Runner().StepFrame();
    // The manager's state and the engine's loaded scene are separate, so both are checked. The
    // scene's build index equals the number of its state.
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex, static_cast<int>(SceneState::SS_Result));
    // The board must be gone together with its scene and not linger behind the result.
    EXPECT_EQ(engine::FindObjectOfType<MainBoard>(), nullptr);
}

TEST_F(StageSceneTest, EveryNumberTheStageCanShowHasItsPicture) {
    StartGame(false);
    ASSERT_NE(EnterStage(1), nullptr);
    const ResourceManager* rm = ResourceManager::Instance();
    ASSERT_NE(rm->cellSpriteManager, nullptr);
    ASSERT_NE(rm->effectManager_, nullptr);
    const EffectManager& fx = *rm->effectManager_;
    // The lookups answer with this picture when they have none, so comparing with it is how a
    // missing number is found.
    const engine::Sprite* error = rm->sprResourceError;
    ASSERT_NE(error, nullptr);

    // Cleared cells 2, 4, … 8192; an unmarked gem 50; marked finds 100 × the multiplier (up to a
    // whole 10 x 10 board marked right), which covers the grades, the clicks left and the surplus.
    std::vector<int> scores{50};
    // Thirteen doublings from 2 to 8192, each one the score for a number of cleared cells.
    for (int v = 2; v <= 8192; v *= 2)
        scores.push_back(v);
    // From 100 to 10000, one for each multiplier up to the 100 cells of the largest board.
    for (int m = 1; m <= 100; ++m)
        scores.push_back(100 * m);
    for (int v : scores) {
        SCOPED_TRACE(v);
        EXPECT_NE(fx.GetScoreAdd(v), error);
    }
    // Starts at 2, so no picture is asked for a multiplier of 1.
    for (int m = 2; m <= 100; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NE(fx.GetScoreMulti(m), error);
    }
    GameManager* gm = engine::FindObjectOfType<GameManager>();
    // The tap losses come from the stage table, so every stage is read and a new value there
    // without a picture fails under its level.
    for (int level = 1; level <= gm->LastStageNumber(); ++level) {
        SCOPED_TRACE(level);
        const StageLevelData* d = gm->GetStageLevelData(level);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(fx.GetTapDecrement(d->mineDamage), error);
        EXPECT_NE(fx.GetTapDecrement(d->badCheckDamage), error);
    }
    // A value no effect shows has none.
    EXPECT_EQ(fx.GetScoreAdd(3), error);

    const CellSpriteManager& cells = *rm->cellSpriteManager;
    // A cell on a square grid has at most eight neighbours. The pictures are named from 1 but
    // indexed from 0, so a hint of 3 is at index 2.
    for (int h = 1; h <= 8; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(cells.GetCellSprite(CellSpriteType::CS_GemHint, h - 1)->name, "hint_gem_" + std::to_string(h));
        EXPECT_EQ(cells.GetCellSprite(CellSpriteType::CS_MineHint, h - 1)->name, "hint_mine_" + std::to_string(h));
    }
    EXPECT_EQ(cells.GetCellSprite(CellSpriteType::CS_Init, 0)->name, "cell_closed");
}

}  // namespace
