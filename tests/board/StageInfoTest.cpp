// The stage record: the layout it picks, clicks that never go below zero, finds, stars and the clear
// condition.
#include "board/StageInfo.h"

#include <gtest/gtest.h>

namespace {

// A record of a fixed stage: yMax is above zero, and y = 14 is more than the ten rows that are
// shown. The tests copy it and change the fields they are about.
StageLevelData Level() {
    StageLevelData d;
    d.level = 12;
    d.x = 6;
    d.y = 14;
    d.yMax = 20;
    d.gemMax = 4;
    d.mineMax = 3;
    d.click = 25;
    d.star1p = 1000;
    d.star2p = 2000;
    d.star3p = 3000;
    return d;
}

// yMax decides the kind: 20 gives the fixed layout, 0 the endless one. Y is the smaller of y and
// ten, so 14 becomes 10 and 7 stays 7.
TEST(StageInfoTest, PicksTheLayoutByDepthAndShowsAtMostTenRows) {
    StageLevelData fixed = Level();
    StageInfo a(&fixed, nullptr);
    ASSERT_NE(a.Layout(), nullptr);
    EXPECT_EQ(a.Layout()->Type(), StageTypeBase::StageType::ST_LimitAxisY);
    EXPECT_EQ(a.Y(), 10);
    EXPECT_EQ(a.X(), 6);
    EXPECT_EQ(a.RemainClickCount(), 25);
    EXPECT_EQ(a.Level(), 12);

    StageLevelData endless = Level();
    endless.yMax = 0;
    endless.y = 7;
    StageInfo b(&endless, nullptr);
    ASSERT_NE(b.Layout(), nullptr);
    EXPECT_EQ(b.Layout()->Type(), StageTypeBase::StageType::ST_UnLimitAxisY);
    EXPECT_EQ(b.Y(), 7);
    int index = -1;
    b.GetCellType(0, index);
    EXPECT_EQ(index, 0);
}

TEST(StageInfoTest, WithoutALevelRecordOnlyTheItemLogsExist) {
    StageInfo si(nullptr);
    EXPECT_EQ(si.LevelData(), nullptr);
    EXPECT_EQ(si.Layout(), nullptr);
    EXPECT_EQ(si.Level(), 0);
    EXPECT_EQ(si.Y(), 0);
    EXPECT_EQ(si.RemainClickCount(), 0);
    int index = 0;
    EXPECT_EQ(si.GetCellType(0, index), CellType::CT_EMPTY);
    EXPECT_EQ(index, -1);
    si.ItemGetLog(ItemID::Item_ID_Minescope);
    si.ItemUseLog(ItemID::Item_ID_Check);
    si.ItemUseLog(ItemID::Item_ID_Check);
    // The logs count per item: the mine scope in slot 3 and the check item in slot 1, where two
    // uses give 2.
    EXPECT_EQ(si.GetItems()[3], 1);
    EXPECT_EQ(si.UseItems()[1], 2);
}

// Clicks left and clicks counted are kept apart. Of 3 clicks 2 are played, leaving 1; a mine
// taking 5 leaves 0 yet is counted as 5; one more click makes 3 played and 3 + 5 = 8 in total.
TEST(StageInfoTest, ClicksLeftNeverGoBelowZero) {
    StageLevelData d = Level();
    d.click = 3;
    StageInfo si(&d, nullptr);
    EXPECT_EQ(si.AddClickCount(2), 2);
    EXPECT_EQ(si.RemainClickCount(), 1);
    si.AddClickCountByMine(5);
    EXPECT_EQ(si.RemainClickCount(), 0);
    EXPECT_EQ(si.ClickCountByMine(), 5);
    // A click with none left still counts.
    EXPECT_EQ(si.AddClickCount(1), 3);
    EXPECT_EQ(si.RemainClickCount(), 0);
    EXPECT_EQ(si.TotalClickCount(), 8);
    si.AddBonusClick(4);
    EXPECT_EQ(si.RemainClickCount(), 4);
    // A bonus moves the maximum as well as the clicks left: 3 + 4 = 7 here, and the -2 further
    // down gives 5. The -10 through AddRemainClickCountInGame leaves the maximum alone.
    EXPECT_EQ(si.MaxClick(), 7);
    si.AddRemainClickCountInGame(-10);
    EXPECT_EQ(si.RemainClickCount(), 0);
    si.AddBonusClick(-2);
    EXPECT_EQ(si.RemainClickCount(), 0);
    EXPECT_EQ(si.MaxClick(), 5);
}

TEST(StageInfoTest, AnExplodedMineIsAlsoAFoundMine) {
    StageLevelData d = Level();
    StageInfo si(&d, nullptr);
    si.AddFindMine(2);
    si.AddExplodeMine(1);
    EXPECT_EQ(si.FindMine(), 3);
    EXPECT_EQ(si.ExplodeMine(), 1);
}

TEST(StageInfoTest, StarsFollowTheThresholds) {
    const struct {
        int score;
        int stars;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {90000, 3}};
    StageLevelData d = Level();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // A new record for each score, since AddPoint adds to the points already there.
        StageInfo si(&d, nullptr);
        EXPECT_EQ(si.AddPoint(c.score), c.score);
        EXPECT_EQ(si.Star(), c.stars);
    }
}

// Goals are joined by "and": each one above zero has to be reached, and reaching it exactly is
// enough. 50000 points do not make up for a missing tenth gem.
TEST(StageInfoTest, AGoalOfZeroOrLessIsNoGoal) {
    const struct {
        const char* name;
        int point, gem, mine;  // goals
        int score, gems, mines;  // reached
        bool cleared;
    } cases[] = {
        {"ten gems, any score", 0, 10, 0, 0, 10, 0, true},
        {"nine of ten gems", 0, 10, 0, 50000, 9, 0, false},
        {"score goal reached", 1500, 0, 0, 1500, 0, 0, true},
        {"score goal short", 1500, 0, 0, 1499, 5, 5, false},
        {"all three", 500, 2, 1, 500, 2, 1, true},
        {"mine missing", 500, 2, 1, 500, 2, 0, false},
        {"negative goals", -5, -1, -1, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageLevelData d = Level();
        d.point = c.point;
        d.gem = c.gem;
        d.mine = c.mine;
        StageInfo si(&d, nullptr);
        si.AddPoint(c.score);
        si.AddFindGem(c.gems);
        si.AddFindMine(c.mines);
        EXPECT_EQ(si.CheckCompleteClearCondition(), c.cleared);
    }
}

TEST(StageInfoTest, PurchaseCountWrapsAtEightBits) {
    StageLevelData d = Level();
    StageInfo si(&d, nullptr);
    si.SetBuyClicksTime(255);
    // The sum is an int of 256, and the cast to eight bits makes it 0, so after 256 purchases the
    // count reads like none.
    si.SetBuyClicksTime(static_cast<std::uint8_t>(si.BuyClicksTime() + 1));
    EXPECT_EQ(si.BuyClicksTime(), 0);
}

}  // namespace
