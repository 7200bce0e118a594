// The two layouts: what a fixed stage prepares and hands out column by column, what an endless stage
// draws, and how start cells and bad data are handled.
#include <gtest/gtest.h>

#include <optional>

#include "board/LimitAxisYStage.h"
#include "board/UnlimitAxisYStage.h"
#include "engine/core/Random.h"
#include "tests/stage/StageTestSupport.h"

namespace {

// The fixed 7 is the stage number that the expected log messages carry. The rates keep their
// defaults, so a test that needs one sets it itself.
StageLevelData Level(int x, int y, int yMax, int gemMax, int mineMax) {
    StageLevelData d;
    d.level = 7;
    d.x = x;
    d.y = y;
    d.yMax = yMax;
    d.gemMax = gemMax;
    d.mineMax = mineMax;
    return d;
}

StageInitCells StartCells(std::initializer_list<InitCellData> cells) {
    StageInitCells sic(7);
    for (const InitCellData& c : cells)
        sic.AddCellData(c);
    return sic;
}

// Counts cells of type t in columns 0 to x - 1 and rows fromRow to rows - 1. With fromRow a test
// can look at just the rows above the start cells.
int CountPrepared(const StageTypeBase& layout, int x, int rows, CellType t, int fromRow = 0) {
    int n = 0;
    for (int cx = 0; cx < x; ++cx)
        for (int cy = fromRow; cy < rows; ++cy)
            n += layout.PreparedCell(cx, cy) == t ? 1 : 0;
    return n;
}

// Each test that builds fixed stages runs them under many master seeds (of the test's own engine).
class SeededTest : public ::testing::Test {};

using FixedStageTest = SeededTest;

// 5 columns of 8 rows are prepared and 5 rows are shown. Call n for a column, counted from 0, has
// to return prepared row n, and a ninth call finds the column dry. Forty seeds make it unlikely
// that a wrong placement passes by luck.
TEST_F(FixedStageTest, PlacesExactlyTheGemsAndMinesAndHandsOutEachColumnFromTheBottom) {
    const StageLevelData sld = Level(5, 5, 8, 3, 2);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::SeedSource::SetMasterSeed(seed);
        LimitAxisYStage layout;
        layout.Init(sld, nullptr);
        EXPECT_EQ(layout.Type(), StageTypeBase::StageType::ST_LimitAxisY);
        EXPECT_EQ(layout.CellY(), 5);
        EXPECT_EQ(layout.MaxY(), 8);
        EXPECT_EQ(CountPrepared(layout, 5, 8, CellType::CT_GEM), 3);
        EXPECT_EQ(CountPrepared(layout, 5, 8, CellType::CT_MINE), 2);
        for (int x = 0; x < 5; ++x) {
            for (int n = 0; n < 8; ++n) {
                // -2 is neither a row nor the -1 of a dry column, so the check below fails if the
                // call leaves index untouched.
                int index = -2;
                EXPECT_EQ(layout.GetCellType(x, index), layout.PreparedCell(x, n));
                EXPECT_EQ(index, n);
            }
            int index = 0;
            EXPECT_EQ(layout.GetCellType(x, index), CellType::CT_EMPTY);  // dry
            EXPECT_EQ(index, -1);
            EXPECT_EQ(layout.HandedOut(x), 8);
        }
    }
}

// 5 is the first column past the right edge of a board 5 wide. The index starts at 0, a valid row,
// so the -1 has to come from the call.
TEST_F(FixedStageTest, ColumnsOutsideTheBoardGiveNothing) {
    engine::SeedSource::SetMasterSeed(3);
    LimitAxisYStage layout;
    layout.Init(Level(5, 5, 8, 3, 2), nullptr);
    for (int x : {-1, 5, 99}) {
        SCOPED_TRACE(x);
        int index = 0;
        EXPECT_EQ(layout.GetCellType(x, index), CellType::CT_EMPTY);
        EXPECT_EQ(index, -1);
    }
}

// The highest start cell is in row 2, so random cells go to rows 3 to 7. Of 3 gems and 2 mines one
// each is a start cell, which leaves 2 gems and 1 mine to draw.
TEST_F(FixedStageTest, StartCellsKeepRandomCellsOutOfTheirRows) {
    const StageLevelData sld = Level(5, 5, 8, 3, 2);
    const StageInitCells sic = StartCells({{0, 0, CellType::CT_GEM}, {4, 2, CellType::CT_MINE}});
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::SeedSource::SetMasterSeed(seed);
        LimitAxisYStage layout;
        layout.Init(sld, &sic);
        // Rows 0 … 2 hold the start cells and nothing else.
        EXPECT_EQ(layout.PreparedCell(0, 0), CellType::CT_GEM);
        EXPECT_EQ(layout.PreparedCell(4, 2), CellType::CT_MINE);
        EXPECT_EQ(CountPrepared(layout, 5, 3, CellType::CT_GEM), 1);
        EXPECT_EQ(CountPrepared(layout, 5, 3, CellType::CT_MINE), 1);
        // The totals include the start cells.
        EXPECT_EQ(CountPrepared(layout, 5, 8, CellType::CT_GEM, 3), 2);
        EXPECT_EQ(CountPrepared(layout, 5, 8, CellType::CT_MINE, 3), 1);
        EXPECT_EQ(layout.CreateGem(), 3);
        EXPECT_EQ(layout.CreateMine(), 2);
    }
}

// Gems take precedence over mines: 3 of the 4 slots go to gems and 1 is left for the 3 mines.
TEST_F(FixedStageTest, MoreGemsAndMinesThanFreeSlotsFillWhatFitsAndLogOnce) {
    engine::SeedSource::SetMasterSeed(11);
    stagetest::GameLog log;
    LimitAxisYStage layout;
    layout.Init(Level(2, 2, 2, 3, 3), nullptr);  // 4 slots for 6 cells
    EXPECT_EQ(CountPrepared(layout, 2, 2, CellType::CT_GEM), 3);
    EXPECT_EQ(CountPrepared(layout, 2, 2, CellType::CT_MINE), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Err!", "InitCells Error! stage7 MaxY:2, yLow0, Gem(3/3) mine(1/3)"), 1);
}

// The start cell in row 1 moves the first free row to 2, which equals yMax, so nothing is drawn
// and the goals stay short at 1 of 3 gems and 0 of 1 mines.
TEST_F(FixedStageTest, NoRowLeftAboveTheStartCellsStartsWithTheStartCellsOnly) {
    engine::SeedSource::SetMasterSeed(5);
    stagetest::GameLog log;
    const StageInitCells sic = StartCells({{1, 1, CellType::CT_GEM}});
    LimitAxisYStage layout;
    layout.Init(Level(3, 5, 2, 3, 1), &sic);
    EXPECT_EQ(CountPrepared(layout, 3, 2, CellType::CT_GEM), 1);
    EXPECT_EQ(CountPrepared(layout, 3, 2, CellType::CT_MINE), 0);
    EXPECT_EQ(log.Count("Err!", "InitCells Error! stage7 MaxY:2, yLow2, Gem(1/3) mine(0/1)"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The same start cell and no free row, but the goals are 1 gem and 0 mines, so there is nothing
// left to place and no error is logged.
TEST_F(FixedStageTest, StartCellsMetTheGoalsWithNoRowLeftIsNoError) {
    engine::SeedSource::SetMasterSeed(5);
    stagetest::GameLog log;
    const StageInitCells sic = StartCells({{1, 1, CellType::CT_GEM}});
    LimitAxisYStage layout;
    layout.Init(Level(3, 5, 2, 1, 0), &sic);
    EXPECT_EQ(layout.CreateGem(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// Each case adds its bad cell to a good gem at (0, 0) and expects that gem to stay. Both layouts
// log under the LimitAxisYStage name, so one message serves for both.
TEST(StageLayoutTest, BadStartCellsAreLoggedAndSkippedByBothKinds) {
    struct Case {
        const char* name;
        InitCellData cell;
        const char* message;
    };
    const Case cases[] = {
        {"x too far", {5, 0, CellType::CT_GEM}, "LimitAxisYStage.InitCells() out of range stage:7, x:5, y0"},
        {"x negative", {-1, 0, CellType::CT_GEM}, "LimitAxisYStage.InitCells() out of range stage:7, x:-1, y0"},
        {"y past the bound", {0, 4, CellType::CT_MINE}, "LimitAxisYStage.InitCells() out of range stage:7, x:0, y4"},
        {"duplicate", {0, 0, CellType::CT_MINE}, "LimitAxisYStage.InitCells() duplicate cell type stage:7, x:0, y0"},
        {"wrong type", {1, 1, CellType::CT_EMPTY}, "LimitAxisYStage.InitCells() wrong cell type stage:7, x:1, y1"},
    };
    engine::SeedSource::SetMasterSeed(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageInitCells sic = StartCells({{0, 0, CellType::CT_GEM}, c.cell});
        // Fixed: the bound is yMax (4); endless: it is y (4).
        {
            stagetest::GameLog log;
            LimitAxisYStage fixed;
            // yMax = 4 allows rows 0 to 3, so y = 4 is refused. gemMax = 1 is met by the good
            // cell, so CreateGem stays 1.
            fixed.Init(Level(5, 5, 4, 1, 0), &sic);
            EXPECT_EQ(log.Count("Err!", c.message), 1);
            EXPECT_EQ(fixed.PreparedCell(0, 0), CellType::CT_GEM);
            EXPECT_EQ(fixed.CreateGem(), 1);
            EXPECT_EQ(fixed.CreateMine(), 0);
        }
        {
            stagetest::GameLog log;
            UnlimitAxisYStage endless(1);
            endless.Init(Level(5, 4, 0, 0, 0), &sic);
            EXPECT_EQ(log.Count("Err!", c.message), 1);
            EXPECT_EQ(endless.PreparedCell(0, 0), CellType::CT_GEM);
            EXPECT_EQ(endless.CreateMine(), 0);
        }
    }
}

// A seed whose first draw of 0 … 9999 is exactly 0.
std::uint64_t SeedDrawingZeroFirst() {
    // Finds the seed by trying, so it does not rest on the generator's number sequence. The loop
    // has no limit and counts on some seed giving 0, about one in 10000.
    for (std::uint64_t s = 0;; ++s)
        if (engine::Random(s).Next(UnlimitAxisYStage::rateRandomMax_) == 0)
            return s;
}

// A draw equal to a rate of 0 still counts as a gem, so a gem rate of 0 does not quite rule gems
// out.
TEST(EndlessStageTest, RatesOfZeroStillGiveAGemOnADrawOfZero) {
    StageLevelData sld = Level(3, 4, 0, 0, 0);
    UnlimitAxisYStage layout(SeedDrawingZeroFirst());
    layout.Init(sld, nullptr);
    EXPECT_EQ(layout.Type(), StageTypeBase::StageType::ST_UnLimitAxisY);
    EXPECT_EQ(layout.MaxY(), -1);
    int index = -1;
    EXPECT_EQ(layout.GetCellType(0, index), CellType::CT_GEM);
    EXPECT_EQ(index, 0);
}

// 2 x 3 = 6 calls make a run: five empties, then a mine instead of a sixth empty, and the counter
// is back at 0. The seed must not draw 0 in these calls, since that gives a gem even at a rate of
// 0.
TEST(EndlessStageTest, ARunOfXTimesYEmptiesEndsInAMineWhenNoRateIsSet) {
    const StageLevelData sld = Level(2, 3, 0, 0, 0);  // runs of at most 6
    UnlimitAxisYStage layout(12345);
    layout.Init(sld, nullptr);
    // The run counter is shared by the columns, so alternate them.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        for (int i = 0; i < 5; ++i) {
            int index = -1;
            EXPECT_EQ(layout.GetCellType(i % 2, index), CellType::CT_EMPTY) << i;
            EXPECT_EQ(layout.EmptyCellCreateCount(), i + 1);
        }
        int index = -1;
        EXPECT_EQ(layout.GetCellType(1, index), CellType::CT_MINE);
        EXPECT_EQ(layout.EmptyCellCreateCount(), 0);
    }
}

TEST(EndlessStageTest, StartCellsFillTheFirstYCellsOfEachColumnThenDrawingTakesOver) {
    StageLevelData sld = Level(3, 4, 0, 0, 0);
    sld.gemRate = 10000;  // every draw is a gem
    const StageInitCells sic = StartCells({{1, 0, CellType::CT_GEM}, {2, 3, CellType::CT_MINE}});
    UnlimitAxisYStage layout(9);
    layout.Init(sld, &sic);
    EXPECT_EQ(layout.MaxY(), 4);
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        for (int n = 0; n < 4; ++n) {
            int index = -1;
            CellType expected = CellType::CT_EMPTY;
            if (x == 1 && n == 0)
                expected = CellType::CT_GEM;
            if (x == 2 && n == 3)
                expected = CellType::CT_MINE;
            EXPECT_EQ(layout.GetCellType(x, index), expected) << n;
            EXPECT_EQ(index, n);
        }
        int index = -1;
        EXPECT_EQ(layout.GetCellType(x, index), CellType::CT_GEM);  // drawn
        // The row index goes on across the change: 0 to 3 for the prepared cells, then 4 for the
        // first drawn one.
        EXPECT_EQ(index, 4);
    }
}

// The mine in row 11 lies above the ten rows shown, so it is there only if all 12 are prepared.
TEST(EndlessStageTest, ShowsAtMostTenRowsButPreparesAllLevelRows) {
    StageLevelData sld = Level(2, 12, 0, 0, 0);
    const StageInitCells sic = StartCells({{0, 11, CellType::CT_MINE}});
    UnlimitAxisYStage layout(4);
    layout.Init(sld, &sic);
    EXPECT_EQ(layout.CellY(), 10);
    EXPECT_EQ(layout.MaxY(), 12);
    EXPECT_EQ(layout.PreparedCell(0, 11), CellType::CT_MINE);
}

}  // namespace
