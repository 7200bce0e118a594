// The board's state machine: one step per frame, the order of the hooks, requests that replace
// each other, and requests the machine cannot take.
#include <gtest/gtest.h>

#include "board/BaseState.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Debug.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Resources.h"
#include "game/GameManager.h"
#include "tests/board/BoardFixture.h"
#include "util/LogWrapper.h"

namespace boardtest {
namespace {

class StateMachineTest : public BoardFixture {};

TEST_F(StateMachineTest, FindStateHoldsOneStatePerValueAndNoneOutside) {
    StartStage(". .\n");
    const StageStateManager& sm = Board().StateManager();
    for (int i = 0; i < StageStateManager::kStateCount; ++i) {
        SCOPED_TRACE(i);
        const BaseState* s = sm.FindState(static_cast<StageState>(i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->State(), static_cast<StageState>(i));
        EXPECT_EQ(s->Owner(), &Board());
    }
    // A value past the last state and one below zero both give null, so a caller has to check the
    // result.
    EXPECT_EQ(sm.FindState(StageState::StateCountMax), nullptr);
    EXPECT_EQ(sm.FindState(static_cast<StageState>(-1)), nullptr);
}

TEST_F(StateMachineTest, TheBoardWaitsInInitUntilTheGoalWindowsTimerRunsOut) {
    StartStage(". .\n");
    EXPECT_EQ(Logged("CurState: Init"), 1);
    // 2.9 s and then at most 0.3 s more bracket the window's timer, so ending too early and ending
    // too late both fail.
    RunFor(2.9);
    EXPECT_EQ(Board().State(), StageState::Init);
    // GameStageGoalWindowDisplaySec later the first turn begins without a tap.
    EXPECT_TRUE(RunUntilInput(0.3));
}

// Down and up at the middle of the screen end the goal window. Asking in SsBegin makes the change
// due at the next step, so the state is seen once; asking in the first SsUpdate costs one step
// more, so it is seen twice.
TEST_F(StateMachineTest, AStateThatAsksInSsBeginLastsOneFrameAndOneThatAsksInSsUpdateTwo) {
    StartStage(". .\n");
    engine::EventSystem::Current()->PointerDown({360, 640});
    engine::EventSystem::Current()->PointerUp({360, 640});
    // ClickCountCheck asks in SsBegin; Tutorial asks in its first SsUpdate.
    const std::vector<StageState> expected = {StageState::ClickCountCheck, StageState::Tutorial, StageState::Tutorial,
                                              StageState::InputWait, StageState::InputWait};
    EXPECT_EQ(StatesPerFrame(5), expected);
    EXPECT_EQ(Logged("CurState: ClickCountCheck"), 1);
    // One line although the state lasted two frames: the log is written on entry, not per frame.
    EXPECT_EQ(Logged("CurState: Tutorial"), 1);
    EXPECT_EQ(Logged("CurState: InputWait"), 1);
}

// A request waits in a single slot until the next step. Delete replaces Open there, so Open is not
// entered at all.
TEST_F(StateMachineTest, TheLastRequestBeforeAStepWinsAndTheOverrideIsLoggedOnce) {
    StartStage(". . .\n. G .\n");
    BeginPlay();
    Board().ChangeState(StageState::Open);
    Board().ChangeState(StageState::Delete);
    EXPECT_EQ(Logged("[Err!] next state overrided: curState:InputWait, next:Open, new Next:Delete \n"), 1);
    StepFrame();
    EXPECT_EQ(Board().State(), StageState::Delete);
    EXPECT_EQ(Logged("CurState: Open"), 0);
}

// Enters the state without waiting for a step, and leaves no request pending that the next step
// would take a second time.
TEST_F(StateMachineTest, ChangeStateRightChangesInsideTheCall) {
    StartStage(". .\n");
    BeginPlay();
    Board().StateManager().ChangeStateRight(StageState::MonsterMove);
    EXPECT_EQ(Board().State(), StageState::MonsterMove);
    EXPECT_EQ(Board().StateManager().Next(), StageState::None);
    EXPECT_TRUE(RunUntilInput(1));
}

// A request for a value without a state still ends the current state. The machine then idles with
// none, here for a second, until a new request brings it back into play.
TEST_F(StateMachineTest, AValueWithoutAStateLeavesNoCurrentStateUntilTheNextRequest) {
    StartStage(". .\n");
    BeginPlay();
    Board().ChangeState(static_cast<StageState>(20));
    StepFrame();
    EXPECT_EQ(Logged("[Err!] stateList_.Find(20) == null"), 1);
    EXPECT_EQ(Board().StateManager().Current(), nullptr);
    EXPECT_EQ(Board().State(), StageState::None);
    EXPECT_EQ(Logged("CurState: None"), 1);
    RunFor(1);
    EXPECT_EQ(Board().State(), StageState::None);
    Board().ChangeState(StageState::ClickCountCheck);
    EXPECT_TRUE(RunUntilInput(1));
}

// Without the stage scene: the board alone, before its first step and with no level to play.
TEST(StateMachineBareTest, ABoardWithoutALevelRecordStaysInInit) {
    engine::EngineDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "deepfold-board-no-tables";
    engine::HeadlessRunner runner(std::move(def));
    engine::DebugLogCapture log;
    GameManager* gm = GameManager::Instance();
    gm->SetSelectedStage(7);  // the level table is empty
    // A record and a try count as if left from an earlier attempt, so that the checks below can
    // see them cleared.
    gm->SetCurPlayerRec(StageResultInfo{});
    gm->SetStageTryCount(3);
    engine::GameObject* obj = engine::GameObject::Create("Board");
    MainBoard* board = obj->AddComponent<MainBoard>();
    // Adding the component does not enter a state; that happens once frames run.
    EXPECT_EQ(board->State(), StageState::None);
    runner.RunFrames(3);
    EXPECT_EQ(board->State(), StageState::Init);
    // The last attempt's record is dropped before the level is looked up.
    EXPECT_FALSE(gm->CurPlayerRec().has_value());
    EXPECT_EQ(gm->StageTryCount(), 0);
    // The stage record exists even without a level, and the board then has a width of 0.
    ASSERT_NE(board->stageInfo(), nullptr);
    EXPECT_EQ(board->Width(), 0);
    int logged = 0;
    for (const auto& l : log.Lines())
        logged += l.text.find("StateInit.SsBegin() no level data stage:7") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace boardtest
