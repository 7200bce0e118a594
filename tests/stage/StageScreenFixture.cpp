/*
 * Turns a Stage description into CSV tables, starts a game manager on them and drives the built
 * scene one frame at a time. StartStage must come first, since it fills the pointers that the
 * other helpers use; BeginPlay then leaves the board waiting for a click. Presses and holds go
 * through the event system at screen positions, and a frame is run after each release so that its
 * effects can be checked.
 */
#include "tests/stage/StageScreenFixture.h"

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/GameStageCanvas.h"
#include "util/TextFormat.h"

namespace stagetest {

void StageScreenFixture::SetUp() { game_.Start(424242); }

void StageScreenFixture::TearDown() { game_.Stop(); }

void StageScreenFixture::StartStage(const Stage& s) {
    const int rows = static_cast<int>(s.picture.size());
    // The width comes from the first row, so the picture needs at least one row and no row shorter
    // than that.
    const int width = static_cast<int>(s.picture.front().size());
    // Every gem and mine is a start cell, so the board holds exactly the picture.
    std::string cells = "Stage,X,Y,CellType\n";
    int gems = 0;
    int mines = 0;
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < width; ++x) {
            const char c = s.picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            if (c != 'G' && c != 'M')
                continue;
            // Board y grows upward while the picture is listed from the top, hence the flip. In
            // the default four-row picture the 'M' in row 3 lands at (0, 0) and the 'G' in row 2
            // at (2, 1).
            cells += TextFormat::Format("1,{0},{1},{2}\n", x, rows - 1 - r, c == 'G' ? "Gem" : "Mine");
            ++(c == 'G' ? gems : mines);
        }
    game_.WriteTable("StageInitCellTbl.csv", cells);
    // GemMax and MineMax are counted from the picture, while the goals come from the Stage. The
    // default gives 1,4,4,4,1,1,0,0,1,0,3,2,20,0 and then the fixed tail.
    game_.WriteTable(
        "LevelTbl.csv",
        "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,Star1,Star2,Star3,"
        "RewardId,DropItemId,StartOpen,RecommendWaitSec\n" +
            TextFormat::Format("1,{0},{1},{1},{2},{3},0,{4},{5},0,3,2,{6},{7},1000,2000,3000,0,0,0,0\n", width, rows,
                               s.gem, gems, s.mine, mines, s.clicks, s.point));
    for (const auto& [file, text] : s.tables)
        game_.WriteTable(file, text);

    engine::GameObject* gmObj = engine::GameObject::Create("Game Manager");
    gm_ = gmObj->AddComponent<GameManager>();
    gmObj->AddComponent<AdsManager>();
    gm_->SetSelectedStage(1);
    gm_->PlayerItemList().assign(s.items.begin(), s.items.end());
    gm_->Player().AddGold(s.gold);
    engine::SceneManager::AddScene(2, "GameStage", &StageSceneBuilder::Build);
    engine::SceneManager::AddScene(3, "Result", [] { engine::GameObject::Create("ResultScene"); });
    gm_->ChangeScene(SceneState::SS_Entry, SceneState::SS_GameStage);
    // The board is looked up again on each check because the scene change creates it. Init counts
    // as reached once no further state is queued.
    const bool built = Runner().RunUntil(
        [this] {
            engine::GameObject* b = engine::GameObject::Find(StageSceneBuilder::kBoardName);
            board_ = b ? b->GetComponent<MainBoard>() : nullptr;
            return board_ && board_->State() == StageState::Init && board_->StateManager().Next() == StageState::None;
        },
        2);
    ASSERT_TRUE(built) << "the board did not reach Init";
    canvas_ = engine::GameObject::Find(StageSceneBuilder::kCanvasName)->GetComponent<GameStageCanvas>();
    ASSERT_NE(board_->stageInfo(), nullptr);
}

void StageScreenFixture::BeginPlay() {
    Press(ScreenOf(StageSceneBuilder::kGoalTapPath));
    ASSERT_TRUE(RunUntilState(StageState::InputWait)) << "the first turn did not start";
}

// A state with a successor queued is about to be left, so it does not count as reached.
bool StageScreenFixture::RunUntilState(StageState s, double maxSeconds) {
    return Runner().RunUntil(
        [&] { return board_->State() == s && board_->StateManager().Next() == StageState::None; }, maxSeconds);
}

void StageScreenFixture::Press(engine::Vector2 screen) {
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown(screen);
    es->PointerUp(screen);
    Runner().StepFrame();
}

void StageScreenFixture::Hold(int x, int y, double seconds) {
    const engine::Vector2 p = engine::EventSystem::WorldToScreen({board_->GetXPosition(x), board_->GetYPosition(y), 0});
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown(p);
    // With zero seconds, press and release fall in the same frame, which makes a plain click.
    if (seconds > 0)
        Runner().RunFor(seconds);
    es->PointerUp(p);
    Runner().StepFrame();
}

engine::GameObject* StageScreenFixture::UiObject(std::string_view path) const {
    return canvas_->gameObject().FindChild(path);
}

engine::Vector2 StageScreenFixture::ScreenOf(std::string_view path) const {
    engine::GameObject* obj = UiObject(path);
    // A function that returns a value cannot use ASSERT_NE, so a wrong path records a failure and
    // yields the zero point.
    EXPECT_NE(obj, nullptr) << path;
    if (!obj)
        return {};
    const engine::Vector3 p = obj->transform().position();
    return engine::Canvas::CanvasToScreenPoint({p.x, p.y});
}

StageInfo& StageScreenFixture::Info() const { return *board_->stageInfo(); }

Cell* StageScreenFixture::CellAt(int x, int y) const { return board_->CellAt(x, y); }

}  // namespace stagetest
