// Item drops from cleared cells: what each kind of reward does, the per-stage limit, and a stage
// without a drop row.
#include <gtest/gtest.h>

#include "board/StageInfo.h"
#include "game/GameManager.h"
#include "tables/ItemDropData.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

class DropItemTest : public BoardFixture {
protected:
    int Owned(ItemID id) {
        for (const ItemData& d : Manager().PlayerItemList())
            if (d.itemId_ == id)
                return d.count_;
        return 0;
    }
};

std::string Empty(int x, int y) {
    std::string out;
    for (int i = 0; i < y; ++i)
        out += std::string(static_cast<std::size_t>(x), '.') + "\n";
    return out;
}

TEST_F(DropItemTest, EveryDropUpToTheStagesLimitPaysItsReward) {
    struct Case {
        const char* reward;  // Type00,Value00,Count00
        int gold, bonusClicks, scopes;
    };
    const Case cases[] = {
        {"money,gold,10", 20, 0, 0},
        {"utility,clickcount,1", 0, 2, 0},
        {"item,minescope,3", 0, 0, 2},  // one unit per drop, whatever the row's count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Fresh();
        Level lv;
        lv.dropItemId = 1;
        // A drop chance of 999/1000 and one candidate that always wins; two drops per stage.
        lv.tables = {{"ItemDropTbl.csv",
                      "ItemDropId,DropPct,MaxDropCount,RatioSum,Type00,Value00,Count00,Ratio00\n1,999,2,1," +
                          std::string(c.reward) + ",1\n"}};
        StartStage(Empty(10, 10), lv);
        ASSERT_NE(Board().ItemDrop(), nullptr);
        EXPECT_EQ(Board().ItemDrop()->CurDropCount(), 0);
        BeginPlay();
        const int gold = Manager().Player().Gold();
        Click(0, 0);  // the whole board clears: plenty of cells pass the drop gate
        ASSERT_TRUE(RunUntilState(StageState::MoveDown));
        EXPECT_EQ(Board().ItemDrop()->CurDropCount(), 2);
        EXPECT_EQ(Manager().Player().Gold() - gold, c.gold);
        EXPECT_EQ(Info().BonusClick(), c.bonusClicks);
        EXPECT_EQ(Info().RemainClickCount(), 29 + c.bonusClicks);
        EXPECT_EQ(Owned(ItemID::Item_ID_Minescope), c.scopes);
        EXPECT_EQ(Info().GetItems()[static_cast<std::size_t>(ItemID::Item_ID_Minescope)], c.scopes);
    }
}

TEST_F(DropItemTest, AStageWithoutADropRowDropsNothing) {
    Level lv;
    lv.dropItemId = 7;  // no such row
    lv.tables = {{"ItemDropTbl.csv", "ItemDropId,DropPct,MaxDropCount,RatioSum,Type00,Value00,Count00,Ratio00\n"
                                     "1,999,2,1,money,gold,10,1\n"}};
    StartStage(Empty(10, 10), lv);
    EXPECT_EQ(Board().ItemDrop(), nullptr);
    BeginPlay();
    const int gold = Manager().Player().Gold();
    Click(0, 0);
    ASSERT_TRUE(RunUntilState(StageState::MoveDown));
    EXPECT_EQ(Manager().Player().Gold(), gold);
    EXPECT_EQ(Manager().ItemDropTbl().GetItemDropData(1)->CurDropCount(), 0);
}

}  // namespace
}  // namespace boardtest
