// The level table and the start-cell table: reading, rates, lookups and grouping.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/StageInitCellTypeTable.h"
#include "tables/StageLevelTable.h"

namespace {

using tabletest::Load;
using tabletest::LogCapture;

// Loads level and start-cell tables from text and checks fields, unit changes, lookups and log
// lines. Rates are stored in ten-thousandths and waiting times in thousandths of a second. The two
// lookups treat a missing stage differently: the level table falls back to another row and gives
// null only when empty, while the start-cell table gives null for a stage it does not have.
constexpr const char* kLevelHeader =
    "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,Star1,Star2,Star3,"
    "RewardId,DropItemId,StartOpen,RecommendWaitSec\n";

TEST(StageLevelTableTest, ReadsEveryColumnIntoItsField) {
    StageLevelTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t, std::string(kLevelHeader) +
                            "// a comment\n"
                            "1,6,8,30,10,12,0.35,4,5,0.1,3,2,40,500,100,200,300,7,9,2,7\n"
                            "0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n",
                     "LevelTbl"));
    // The row with stage 0 is not stored.
    ASSERT_EQ(t.StageLevelList().size(), 1u);
    const StageLevelData& d = t.StageLevelList()[0];
    // Listed in column order, so that each entry lines up with its expected value below.
    const int got[] = {d.level, d.x, d.y, d.yMax, d.gem, d.gemMax, d.gemRate, d.mine, d.mineMax, d.mineRate,
                       d.mineDamage, d.badCheckDamage, d.click, d.point, d.star1p, d.star2p, d.star3p,
                       d.rewardId, d.dropItemId, d.startOpenCells, d.recommendWaitTick};
    // Equal to the cells of the row except for three: 0.35 becomes 3500, 0.1 becomes 1000 and 7
    // seconds become 7000.
    const int want[] = {1, 6, 8, 30, 10, 12, 3500, 4, 5, 1000, 3, 2, 40, 500, 100, 200, 300, 7, 9, 2, 7000};
    EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want), std::end(want)));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line("Impt", "file:LevelTbl, lines:1, success")});
}

TEST(StageLevelTableTest, RatesAndWaitTimes) {
    struct Case {
        const char* gemPct;
        const char* waitSec;
        int gemRate;
        int waitTick;
        // Leaves out the summary line, which the check below adds.
        std::size_t logLines;
    };
    // The rate is the cell times 10000 and the wait is the cell times 1000: "0.00015" gives 1.5
    // and is cut to 1. "2.5" fails because the wait has to be a whole number.
    const Case cases[] = {
        {"0.35", "7", 3500, 7000, 0},
        {"", "", 0, 0, 0},
        {"1.5", "0", 15000, 0, 0},        // not clamped
        {"0.00015", "1", 1, 1000, 0},     // truncated toward zero
        {"-0.25", "-2", -2500, -2000, 0},
        {"x", "2.5", 0, 0, 2},            // both fail with one line each; 0 switches recommendations off
        {"1e30", "2147483647", 2147483647, 2147483647, 0},  // saturated, not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gemPct) + " / " + c.waitSec);
        StageLevelTable t;
        LogCapture log;
        // Three columns are enough to load a level.
        ASSERT_TRUE(Load(t, std::string("Stage,GemPct,RecommendWaitSec\n1,") + c.gemPct + "," + c.waitSec + "\n"));
        EXPECT_EQ(t.StageLevelList()[0].gemRate, c.gemRate);
        EXPECT_EQ(t.StageLevelList()[0].recommendWaitTick, c.waitTick);
        EXPECT_EQ(log.Lines().size(), c.logLines + 1);  // and the summary
    }
}

TEST(StageLevelTableTest, LookupFallsBackToTheLastOrTheFirstStage) {
    std::string text = "Stage,X\n";
    // Leaves out stage 7, for a gap in the middle of the table.
    for (int s = 1; s <= 50; ++s)
        if (s != 7)
            text += std::to_string(s) + "," + std::to_string(s * 10) + "\n";
    text += "3,999\n";  // a duplicate: the first one wins
    StageLevelTable t;
    ASSERT_TRUE(Load(t, text));
    struct Case {
        int ask, level, x;
    };
    // Exact matches come first. 60 lies beyond the stages and gets the last row, which is the
    // duplicate of stage 3 with x 999; 0, -3 and the gap at 7 get the first row.
    for (const Case& c : {Case{3, 3, 30}, Case{60, 3, 999}, Case{50, 50, 500}, Case{-3, 1, 10}, Case{0, 1, 10},
                          Case{7, 1, 10}}) {
        SCOPED_TRACE(c.ask);
        const StageLevelData* d = t.GetStageLevelData(c.ask);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->level, c.level);
        EXPECT_EQ(d->x, c.x);
    }
    EXPECT_EQ(t.LastLevel(), 3);  // the last row, not the highest number
}

TEST(StageLevelTableTest, AnEmptyTableHasNoStage) {
    StageLevelTable t;
    LogCapture log;
    // A table with a header but no records counts as a failed load.
    EXPECT_FALSE(Load(t, "Stage,X\n"));
    EXPECT_TRUE(log.Lines().empty());  // no records: no summary either
    // With no rows there is nothing to fall back on.
    EXPECT_EQ(t.GetStageLevelData(1), nullptr);
    EXPECT_EQ(t.LastLevel(), 0);
}

// Cells of one stage need not stand together in the text: stage 3 is collected from rows on both
// sides of stage 5.
TEST(StageInitCellTypeTableTest, GroupsCellsByStageInFileOrder) {
    StageInitCellTypeTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t,
                     "Stage,X,Y,CellType\n"
                     "3,0,0,Gem\n"
                     "3,1,0,MINE\n"
                     "5,2,2,mine\n"
                     "0,4,4,Gem\n"
                     "3,2,1,gem\n"
                     "3,3,3,Empty\n"
                     "5,1,1,\n",
                     "StageInitCellTbl"));
    ASSERT_EQ(t.StageInitCellList().size(), 2u);
    const StageInitCells* three = t.GetInitCells(3);
    ASSERT_NE(three, nullptr);
    // Letter case does not matter in the type word; the "Empty" row is not stored.
    ASSERT_EQ(three->Count(), 3);
    // The third stored cell is the row "3,2,1,gem", as file order is kept within a stage.
    const InitCellData* last = three->GetInitCellDataByIndex(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x_, 2);
    EXPECT_EQ(last->y_, 1);
    EXPECT_EQ(last->type_, CellType::CT_GEM);
    EXPECT_EQ(three->GetInitCellDataByIndex(1)->type_, CellType::CT_MINE);
    EXPECT_EQ(three->GetInitCellDataByIndex(3), nullptr);
    EXPECT_EQ(three->GetInitCellDataByIndex(-1), nullptr);
    ASSERT_NE(t.GetInitCells(5), nullptr);
    // The second row of stage 5 has no type word and is left out.
    EXPECT_EQ(t.GetInitCells(5)->Count(), 1);
    EXPECT_EQ(t.GetInitCells(4), nullptr);
    // Here the summary counts cells, 3 and 1, and not the 2 stages they are grouped into.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{LogCapture::Line("Impt", "file:StageInitCellTbl, lines:4, success")});
}

}  // namespace
