// Help at the wait for input: the level's free start cells, bonus opens after a graded turn, and
// the marker that recommends a safe cell.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/Cell.h"
#include "board/RecommendCell.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "board/states/StateOpen.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

class HintsBonusTest : public BoardFixture {
protected:
    // Open cells, and whether any of them has a mine beside it.
    int OpenCount(bool& nearMine) const {
        int n = 0;
        nearMine = false;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                if (const Cell* c = CellAt(x, y); c && c->IsOpen()) {
                    ++n;
                    nearMine = nearMine || Board().CountCells(x, y, CellType::CT_MINE) > 0;
                }
        return n;
    }
};

TEST_F(HintsBonusTest, StartOpenCellsAreFreeSafeCellsOpenedAtTheFirstWait) {
    struct Case {
        const char* picture;
        int startOpen;
        int opened;
        const char* seen;  // when the choice is forced
    };
    const Case cases[] = {
        // Four candidates without a mine beside them: all four open, none floods.
        {"G . G . M\n. . . . .\n", 4, 4, "# 2 # # #\n1 2 1 # #\n"},
        // Seven candidates, two chosen at random.
        {"G . G . G\n. . . . .\n", 2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Fresh();
        Level lv;
        lv.startOpen = c.startOpen;
        StartStage(c.picture, lv);
        TapGoalWindow();
        ASSERT_TRUE(RunUntilState(StageState::Open));
        EXPECT_EQ(Info().Turns(), 1);  // the free opening is a turn of its own
        EXPECT_EQ(Board().OpenState()->OpenCells().size(), static_cast<std::size_t>(c.opened));
        ASSERT_TRUE(RunUntilInput());
        bool nearMine = true;
        EXPECT_EQ(OpenCount(nearMine), c.opened);
        EXPECT_FALSE(nearMine);
        if (c.seen) {
            EXPECT_EQ(Seen(), c.seen);
        }
        EXPECT_EQ(Info().ClickCount(), 0);
        EXPECT_EQ(Info().RemainClickCount(), 30);
        EXPECT_EQ(Info().StartTime(), 0);
        EXPECT_EQ(Info().Turns(), 2);
        // The player's first click starts the clock.
        IntTwo closed{-1, -1};
        for (int x = 0; x < Board().Width(); ++x)
            if (!CellAt(x, 0)->IsOpen())
                closed = {x, 0};
        ASSERT_GE(closed.x, 0);
        Click(closed.x, closed.y);
        EXPECT_NE(Info().StartTime(), 0);
    }
}

TEST_F(HintsBonusTest, APerfectTurnOpensUpToFiveHintedCellsAtTheNextTurn) {
    struct Case {
        const char* picture;
        std::size_t opened;
    };
    const Case cases[] = {
        {"G G G\n. . .\n. . .\n. . .\n", 3},                          // only three hinted cells exist
        {"G G G G G G\n. . . . . .\n. . . . . .\n. . . . . .\n", 5},  // six exist: five of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Fresh();
        Level lv;
        lv.rows = 2;
        StartStage(c.picture, lv);
        BeginPlay();
        Click(0, 0);  // every slot of the board is cleared: Perfect
        ASSERT_TRUE(RunUntilState(StageState::MonsterMove));
        ASSERT_EQ(Board().DeleteState()->cellClearGrade(), MainBoard::CellClearGrade::CCG_Perfect);
        // The row that fell in sits under the gems: every cell of it shows a hint.
        ASSERT_TRUE(RunUntilState(StageState::Open));
        EXPECT_EQ(Board().OpenState()->OpenCells().size(), c.opened);
        for (const auto& d : Board().OpenState()->OpenCells()) {
            EXPECT_EQ(d.cell_->Holder()->Y(), 0);
            EXPECT_GT(d.hints_, 0);
        }
        EXPECT_EQ(Info().ClickCount(), 1);
        ASSERT_TRUE(RunUntilInput());
        EXPECT_EQ(Board().DeleteState()->cellClearGrade(), MainBoard::CellClearGrade::CCG_None);
    }
}

TEST_F(HintsBonusTest, ABonusOpensNothingWhenNoClosedCellShowsAHint) {
    // A Perfect turn; the cells that fall in have nothing around them.
    StartStage(
        ". .\n"
        ". .\n"
        ". .\n",
        Level{.rows = 2});
    BeginPlay();
    Click(0, 0);
    ASSERT_TRUE(RunUntilState(StageState::MonsterMove));
    ASSERT_EQ(Board().DeleteState()->cellClearGrade(), MainBoard::CellClearGrade::CCG_Perfect);
    const std::vector<StageState> states = StatesUntil(StageState::InputWait);
    EXPECT_EQ(std::count(states.begin(), states.end(), StageState::Open), 0);
}

TEST_F(HintsBonusTest, TheMarkerRecommendsATopCellAfterTheWaitTickAndGoesAtTheNextClick) {
    Level lv;
    lv.recommendSec = 5;
    StartStage(
        ". . . . . .\n"
        ". . . . . .\n"
        "G . . . . .\n",
        lv);
    BeginPlay();
    RecommendCell* marker = Board().Recommend();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->Activated());
    EXPECT_EQ(marker->WaitTick(), 5000);
    RunFor(4.95);
    EXPECT_FALSE(marker->IsShown());
    RunFor(0.1);
    ASSERT_TRUE(marker->IsShown());
    // One of the first five closed, unmarked, empty cells from the top.
    const engine::Vector3 at = marker->transform().position();
    std::set<std::pair<int, int>> candidates;
    for (const IntTwo& p : Board().GetHintCellList(5, false, false))
        candidates.insert({p.x, p.y});
    bool onCandidate = false;
    for (const auto& [x, y] : candidates)
        onCandidate = onCandidate || (std::abs(at.x - Board().GetXPosition(x)) < 1e-5f &&
                                      std::abs(at.y - Board().GetYPosition(y)) < 1e-5f);
    EXPECT_TRUE(onCandidate) << at.x << ", " << at.y;
    for (const auto& [x, y] : candidates)
        EXPECT_EQ(y, 2);

    Click(3, 0);
    EXPECT_FALSE(marker->IsShown());
    ASSERT_TRUE(RunUntilInput());
    EXPECT_FALSE(marker->IsShown());  // a new wait starts the timer again
    RunFor(4.9);
    EXPECT_FALSE(marker->IsShown());
}

TEST_F(HintsBonusTest, WithoutAWaitTickNoMarkerIsEverShown) {
    StartStage(". . .\n. . .\n");
    BeginPlay();
    RecommendCell* marker = Board().Recommend();
    EXPECT_FALSE(marker->Activated());
    RunFor(20);
    EXPECT_FALSE(marker->IsShown());
}

}  // namespace
}  // namespace boardtest
