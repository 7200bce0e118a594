// Clearing and falling: the points of cleared cells, the fall of one row in 80 ms, refills from the
// column's supply, the passes a turn runs while hints change, and the turn's clear grade.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "engine/core/GameObject.h"
#include "engine/core/VirtualClock.h"
#include "scenes/templates/SpentSlotTemplate.h"
#include "stage/GameStageCanvas.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

class ClearFallTest : public BoardFixture {
protected:
    // Frames of 1 ms from here on, so that fall times read to the millisecond.
    void FineFrames() { Runner().clock().SetStep(0.001); }
    // Frames until the game time reaches `t`.
    void RunTo(double t) {
        while (Now() < t - 1e-9)
            StepFrame();
    }
    // The turn's clear grades, from CCG_None and each change once, until the board reaches
    // MonsterMove; false if it does not within 5 s.
    bool GradesUntilMonsterMove(std::vector<MainBoard::CellClearGrade>& grades) {
        grades = {MainBoard::CellClearGrade::CCG_None};
        return Runner().RunUntil(
            [&] {
                const auto g = Board().DeleteState()->cellClearGrade();
                if (g != grades.back())
                    grades.push_back(g);
                return Board().State() == StageState::MonsterMove;
            },
            5);
    }
};

TEST_F(ClearFallTest, FiveCellsClearedInATurnEarnTwoFourFourEightEight) {
    StartStage(
        "G G G G G\n"
        ". . . . .\n"
        ". . . . .\n");
    BeginPlay();
    Click(2, 0);
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(Info().Point(), 2 + 4 + 4 + 8 + 8);
    // The hinted row fell into the cleared one, the gems above it; the columns have run dry.
    EXPECT_EQ(Seen(),
              ". . . . .\n"
              "# # # # #\n"
              "2 3 3 3 2\n");
    EXPECT_EQ(Contents(),
              "     \n"
              "GGGGG\n"
              ".....\n");
}

TEST_F(ClearFallTest, AnOpenCellWhoseGemWasClearedIsClearedInTheNextPass) {
    struct Case {
        const char* name;
        bool byTheSwitch;  // two wrong marks and the marked gem, instead of a click on the gem
        int turnPoints;
        int countedCells;
        const char* seen;
    };
    const Case cases[] = {
        // The gem (50, cleared for 2), then the open cell beside it in the next pass (4).
        {"click the gem", false, 50 + 2 + 4, 2, ". . #\n# # #\n"},
        // Cleared for 2, 4, 4 at multiplier 0; the marks then take it to -1, so the second pass
        // clears the open cell for nothing and does not count it.
        {"switch after wrong marks", true, 2 + 4 + 4, 3, ". . .\n# # .\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartStage(
            ". . .\n"
            "G . .\n");
        GiveItem(ItemID::Item_ID_Check);
        BeginPlay();
        Click(1, 0);  // hint 1 from the gem
        ASSERT_TRUE(RunUntilInput());
        ASSERT_EQ(Seen(), "# # #\n# 1 #\n");
        const int before = Info().Point();

        if (c.byTheSwitch) {
            Flag(2, 0);
            Flag(2, 1);
            Flag(0, 0);
            Canvas().OpenCheckCells();
        } else {
            Click(0, 0);
        }
        const std::vector<StageState> states = StatesUntil(StageState::MonsterMove);
        EXPECT_EQ(std::count(states.begin(), states.end(), StageState::Open), 2);
        EXPECT_EQ(Info().Point() - before, c.turnPoints);
        EXPECT_EQ(Board().DeleteState()->emptyCellCountOnTurn(), c.countedCells);
        ASSERT_TRUE(RunUntilInput());
        EXPECT_EQ(Seen(), c.seen);
    }
}

TEST_F(ClearFallTest, AClearedBottomCellLetsTheColumnFallOneRowIn80Ms) {
    StartStage(
        ". . .\n"
        ". . .\n"
        ". . .\n"
        ". G .\n",
        Level{.rows = 3});
    BeginPlay();
    const Cell* above1 = CellAt(1, 1);
    const Cell* above2 = CellAt(1, 2);
    Click(1, 0);
    FineFrames();
    ASSERT_TRUE(RunUntilState(StageState::MoveDown));
    const double t0 = Now();
    // The new cell enters from one row above the board.
    const Cell* incoming = CellAt(1, 2);
    ASSERT_NE(incoming, nullptr);
    ASSERT_NE(incoming, above2);
    EXPECT_NEAR(incoming->PosY(), Board().GetYPosition(3), 1e-5);
    EXPECT_EQ(CellAt(1, 0), above1);
    EXPECT_EQ(CellAt(1, 1), above2);
    EXPECT_EQ(above1->State(), Cell::CellState::CS_MOVEDOWN);

    RunTo(t0 + 0.040);  // halfway, moving linearly
    EXPECT_NEAR(above1->PosY(), Board().GetYPosition(0.5f), 1e-4);
    EXPECT_NEAR(incoming->PosY(), Board().GetYPosition(2.5f), 1e-4);
    RunTo(t0 + 0.079);
    EXPECT_EQ(above1->State(), Cell::CellState::CS_MOVEDOWN);
    RunTo(t0 + 0.080);
    for (const Cell* c : {above1, above2, incoming}) {
        EXPECT_EQ(c->State(), Cell::CellState::CS_NORMAL);
        EXPECT_NEAR(c->PosY(), Board().GetYPosition(c->Holder()->Y()), 1e-6);
    }
    EXPECT_EQ(Contents(), "...\n...\n...\n");
}

TEST_F(ClearFallTest, TwoGapsLetTheCellsAboveFallTwoRowsWithoutStopping) {
    StartStage(
        ". .\n"
        ". .\n"
        "G .\n"
        "G .\n");
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    Flag(0, 0);
    Flag(0, 1);
    const Cell* low = CellAt(0, 2);
    const Cell* high = CellAt(0, 3);
    Canvas().OpenCheckCells();
    FineFrames();
    ASSERT_TRUE(RunUntilState(StageState::MoveDown));
    const double t0 = Now();
    RunTo(t0 + 0.080);  // the lower cell has landed in row 1 and goes on at once
    EXPECT_NEAR(low->PosY(), Board().GetYPosition(1), 1e-4);
    EXPECT_EQ(low->State(), Cell::CellState::CS_MOVEDOWN);
    EXPECT_EQ(low->Holder(), Board().Holder(0, 0));
    EXPECT_EQ(high->Holder(), Board().Holder(0, 1));
    RunTo(t0 + 0.120);
    EXPECT_NEAR(low->PosY(), Board().GetYPosition(0.5f), 1e-4);
    EXPECT_NEAR(high->PosY(), Board().GetYPosition(1.5f), 1e-4);
    RunTo(t0 + 0.160);
    EXPECT_EQ(low->State(), Cell::CellState::CS_NORMAL);
    EXPECT_EQ(high->State(), Cell::CellState::CS_NORMAL);
    EXPECT_NEAR(low->PosY(), Board().GetYPosition(0), 1e-6);
    EXPECT_NEAR(high->PosY(), Board().GetYPosition(1), 1e-6);
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(Seen(),
              ". #\n"
              ". #\n"
              "# #\n"
              "# #\n");
}

TEST_F(ClearFallTest, AGradeIsEarnedOnceAndOnlyRisesWithinATurn) {
    // Four marked gems cleared by the switch reach Good (4 of 8 slots); the two open cells beside
    // them then show 0 and are cleared in the next pass: 6 of 8 is Great.
    StartStage(
        "G G . .\n"
        "G G . .\n");
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    Click(2, 0);
    ASSERT_TRUE(RunUntilInput());
    Click(2, 1);
    ASSERT_TRUE(RunUntilInput());
    ASSERT_EQ(Seen(), "# # 2 #\n# # 2 #\n");
    for (const IntTwo p : {IntTwo{0, 0}, IntTwo{1, 0}, IntTwo{0, 1}, IntTwo{1, 1}})
        Flag(p.x, p.y);
    const int before = Info().Point();
    Canvas().OpenCheckCells();

    std::vector<MainBoard::CellClearGrade> grades;
    ASSERT_TRUE(GradesUntilMonsterMove(grades));
    const std::vector<MainBoard::CellClearGrade> expected = {
        MainBoard::CellClearGrade::CCG_None, MainBoard::CellClearGrade::CCG_Good, MainBoard::CellClearGrade::CCG_Great};
    EXPECT_EQ(grades, expected);
    // Marked gems 100 … 400, clearing 2 4 4 8 at multiplier 0 and 32 32 at 4, and 500 + 1000.
    EXPECT_EQ(Info().Point() - before, 1000 + 18 + 64 + 500 + 1000);
}

TEST_F(ClearFallTest, ATurnThatClearsEverySlotEarnsOnlyThePerfectBonus) {
    StartStage(
        ". . . .\n"
        ". . . .\n");
    BeginPlay();
    Click(0, 0);
    std::vector<MainBoard::CellClearGrade> grades;
    ASSERT_TRUE(GradesUntilMonsterMove(grades));
    EXPECT_EQ(grades.back(), MainBoard::CellClearGrade::CCG_Perfect);
    EXPECT_EQ(grades.size(), 2u);
    EXPECT_EQ(Info().Point(), 2 + 4 + 4 + 8 + 8 + 8 + 8 + 16 + 2000);
}

TEST_F(ClearFallTest, SlotsOfAColumnThatRanDryAreMarkedSpentOnceTheCellsSettle) {
    // Two rows and no supply above them: the right column clears and nothing comes in.
    StartStage(
        "G . .\n"
        ". . .\n");
    BeginPlay();
    Click(2, 0);
    ASSERT_TRUE(RunUntilState(StageState::MonsterMove));
    ASSERT_EQ(Board().CellAt(2, 0), nullptr);
    ASSERT_EQ(Board().CellAt(2, 1), nullptr);
    EXPECT_EQ(CountObjects(SpentSlotTemplate::kName), 2) << "the other columns keep their cells and get no mark";
    const engine::GameObject* mark = engine::GameObject::Find(SpentSlotTemplate::kName);
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->transform().position().x, Board().GetXPosition(2));
    EXPECT_FLOAT_EQ(mark->transform().localScale().x, Board().CellWidth()) << "the size of the cell it stands for";
    // Later turns leave the marks as they are: one per spent slot.
    ASSERT_TRUE(RunUntilInput());
    Click(0, 0);
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(CountObjects(SpentSlotTemplate::kName), 2);
}

TEST_F(ClearFallTest, ACellNotAtRestWhenTheClearingBeginsIsLeftOnTheBoard) {
    StartStage(
        ". . .\n"
        ". . .\n");
    BeginPlay();
    Cell* busy = CellAt(2, 1);
    busy->ShowFxSwitchItem();  // plays the switch effect: not at rest for a moment
    ASSERT_EQ(busy->State(), Cell::CellState::CS_FX_SWITCH);
    Board().AddEmptyCells(CellAt(0, 0));
    Board().AddEmptyCells(busy);
    Board().ChangeState(StageState::Delete);
    ASSERT_TRUE(RunUntilState(StageState::MonsterMove, 2));
    EXPECT_EQ(Logged("[Err!] DeleteEmptyCells() CellState is not CS_NORMAL (2, 1)"), 1);
    EXPECT_EQ(CellAt(2, 1), busy);
    EXPECT_EQ(Seen(), ". # #\n# # #\n");
}

}  // namespace
}  // namespace boardtest
