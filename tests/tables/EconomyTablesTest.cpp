// Drops, stage-clear rewards, shop goods, stage-shop prices, the click sale and quests.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/ClickCountSaleTable.h"
#include "tables/ItemDropTable.h"
#include "tables/QuestTable.h"
#include "tables/ShopTable.h"
#include "tables/StageClearRewardTable.h"
#include "tables/StageShopTable.h"

namespace {

using tabletest::Load;
using tabletest::LogCapture;

// Loads small tables from text and checks the typed rows, the lookups over them and, in places,
// the log. Cells name goods by word and the tests expect the ids behind the words: gold and check
// are 1, explode and heart 2, minescope 3, hline 4. Tables with several slots in a row keep the
// filled ones in a list, so a list index is not a slot number. The drop test also follows the
// table's random draws with a second generator, which works only while both draw in step.
constexpr const char* kDropHeader =
    "ItemDropId,DropPct,MaxDropCount,RatioSum,Type00,Value00,Count00,Ratio00,Type01,Value01,Count01,Ratio01,"
    "Type02,Value02,Count02,Ratio02,Type03,Value03,Count03,Ratio03,Type04,Value04,Count04,Ratio04\n";

TEST(ItemDropTableTest, ReadsFilledSlotsOnly) {
    ItemDropTable t;
    ASSERT_TRUE(Load(t, std::string(kDropHeader) + "1,20,2,100,money,gold,10,50,,,,,item,minescope,1,20\n0,1,1,1\n"));
    // The row with id 0 is not stored.
    ASSERT_EQ(t.ItemDropList().size(), 1u);
    const ItemDropData* d = t.GetItemDropData(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DropPct(), 20);
    EXPECT_EQ(d->MaxDropCount(), 2);
    EXPECT_EQ(d->RatioSum(), 100);
    // The drop count is running state of the row, not a column; it starts at 0 after loading.
    EXPECT_EQ(d->CurDropCount(), 0);
    ASSERT_EQ(d->DropList().size(), 2u);  // from 00 and 02
    // Type, id and count: "money,gold,10" becomes money with id 1, ten of it.
    EXPECT_EQ(d->DropList()[0].reward_, (RewardData{GoodsType::GT_Money, 1, 10}));
    EXPECT_EQ(d->DropList()[0].ratio, 50);
    // Slot 01 is empty, so the entry at index 1 comes from the columns of slot 02.
    EXPECT_EQ(d->DropList()[1].reward_, (RewardData{GoodsType::GT_Item, 3, 1}));
    EXPECT_EQ(t.GetItemDropData(2), nullptr);
}

// The pick is checked draw by draw against a generator with the table's seed.
TEST(ItemDropTableTest, WeightedPickWithANoDropRemainderAndALimit) {
    constexpr std::uint64_t kSeed = 77;
    ItemDropTable t(kSeed);
    ASSERT_TRUE(Load(t, std::string(kDropHeader) +
                            "1,0,3,100,item,check,1,30,item,hline,2,20\n"
                            "2,0,3,0,item,check,1,30\n"));
    // Has to make exactly one draw for each pick of the table. One draw more on either side would
    // shift the rest of the sequence and fail the rounds after it.
    engine::Random reference(kSeed);
    ItemDropData* d = t.GetItemDropData(1);
    ASSERT_NE(d, nullptr);
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        // The row allows 3 drops; without the reset the picks would be refused from the fourth
        // round on.
        d->ResetDropCount();
        // 100 is the row's RatioSum, so r runs from 0 to 99.
        const int r = reference.Next(100);
        const RewardData* got = d->GetItem(true);
        // The ratios 30 and 20 lie end to end: 0 to 29 is the first entry, 30 to 49 the second.
        // They add up to 50 of 100, so 50 to 99 finds nothing.
        const int want = r < 30 ? 0 : r < 50 ? 1 : 2;
        ++seen[want];
        SCOPED_TRACE(r);
        if (want == 2) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->idValue_, want == 0 ? 1 : 4);
        }
        EXPECT_EQ(d->CurDropCount(), 1);  // a pick that finds nothing counts too
    }
    // The product is above 0 only if none of the three counts is 0.
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);  // every band was drawn

    d->ResetDropCount();
    // The results do not matter here: a hit and a miss both use up one of the 3 drops.
    for (int i = 0; i < 3; ++i)
        d->GetItem(true);
    EXPECT_EQ(d->GetItem(true), nullptr);  // the limit is reached
    // The refused pick was not counted, or this would be 4.
    EXPECT_EQ(d->CurDropCount(), 3);
    d->GetItem(false);  // not compared with the limit, still counted
    EXPECT_EQ(d->CurDropCount(), 4);

    // Row 2 has a RatioSum of 0, so there is no range to draw from: no reward, and no count
    // either, even with the limit left out.
    ItemDropData* never = t.GetItemDropData(2);
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(never->GetItem(false), nullptr);
    EXPECT_EQ(never->CurDropCount(), 0);
}

// A slot without a known goods word is skipped, and later slots move up. The row itself is stored
// even if no slot is left.
TEST(StageClearRewardTableTest, EmptySlotsCloseUp) {
    StageClearRewardTable t;
    ASSERT_TRUE(Load(t,
                     "RewardId,S1Type,S1Value,S1Count,S2Type,S2Value,S2Count,S3Type,S3Value,S3Count\n"
                     "1,money,gold,20,item,minescope,1,money,gold,60\n"
                     "2,,,,utility,heart,1\n"
                     "3,bogus,gold,x\n"));
    ASSERT_NE(t.GetStageRewardData(1), nullptr);
    EXPECT_EQ(t.GetStageRewardData(1)->rewardDataList_.size(), 3u);
    const StageClearRewardData* two = t.GetStageRewardData(2);
    ASSERT_NE(two, nullptr);
    // The heart stands in the second slot and ends up at index 0.
    EXPECT_EQ(two->rewardDataList_, (std::vector<RewardData>{{GoodsType::GT_Utility, 2, 1}}));
    ASSERT_NE(t.GetStageRewardData(3), nullptr);
    // Row 3 has an unknown type word. It is found, with an empty list, which is not the same as a
    // null lookup.
    EXPECT_TRUE(t.GetStageRewardData(3)->rewardDataList_.empty());
}

TEST(ShopTablesTest, ShopGoodsAndStagePrices) {
    ShopTable shop;
    ASSERT_TRUE(Load(shop,
                     "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
                     "1,item,item,explode,shop.goods.explode,3,2,gold,250,0\n"
                     "2,x,money,gold,shop.gold,100,4,cash,1,0\n"));
    ASSERT_EQ(shop.Count(), 2);
    const ShopData* g = shop.GetShopDataByGoodsID(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, GoodsType::GT_Item);
    EXPECT_EQ(g->idValue, 2);
    EXPECT_EQ(g->name_, "shop.goods.explode");
    EXPECT_EQ(g->count, 3);
    EXPECT_EQ(g->iconId, 2);
    EXPECT_EQ(g->moneyId, MoneyID::Money_ID_Gold);
    EXPECT_EQ(g->price, 250);
    EXPECT_EQ(shop.GetShopDataByGoodsID(2)->moneyId, MoneyID::Money_ID_None);  // cannot be bought

    StageShopTable stageShop;
    ASSERT_TRUE(Load(stageShop,
                     "GoodsID,Type,Value,Count,GoldPrice,BuyTimes,GroupId\n"
                     "101,item,minescope,1,100,0,1\n"
                     "102,item,minescope,1,150,1,1\n"
                     "103,item,hline,1,120,0,1\n"));
    // Looks up by goods type, id and number of earlier purchases. Rows 101 and 102 both sell item
    // 3, so the last argument, 1, selects the price 150 over 100.
    const StageShopData* second = stageShop.GetShopDataByGoodsInfo(GoodsType::GT_Item, 3, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->goldPrice_, 150);
    // There is no row for a third purchase, and the lookup does not fall back to the last price.
    EXPECT_EQ(stageShop.GetShopDataByGoodsInfo(GoodsType::GT_Item, 3, 2), nullptr);
    // Item 3 has a row for 0 purchases, so this null comes from the type alone.
    EXPECT_EQ(stageShop.GetShopDataByGoodsInfo(GoodsType::GT_Money, 3, 0), nullptr);
}

TEST(ClickCountSaleTableTest, RowsWithoutAGoodsWordAreLeftOut) {
    ClickCountSaleTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t,
                     "BuyTime,Type,Value,Count,Price\n"
                     "0,utility,clickcount,5,100\n"
                     "0,gems,x,1,1\n"
                     "1,item,check,1,50\n",
                     "ClickCountSaleTbl"));
    ASSERT_EQ(t.ClickCountList().size(), 2u);
    // Index 1 is the third row of the text, as the "gems" row between them was left out.
    const ClickCountSaleData& second = t.ClickCountList()[1];
    EXPECT_EQ(second.buyTime_, 1);
    EXPECT_EQ(second.goodsType_, GoodsType::GT_Item);
    EXPECT_EQ(second.idValue_, 1);
    EXPECT_EQ(second.count_, 1);
    EXPECT_EQ(second.price_, 50);
    // The skipped row's other cells are not read: no line for its unreadable count.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{LogCapture::Line("Impt", "file:ClickCountSaleTbl, lines:2, success")});
}

// Groups stand in the order in which their types first appear. Ids have to be unique within a
// group, not across the table: quest 2 exists under both stageclear and accumulatescore.
TEST(QuestTableTest, GroupsByTypeAndDropsRepeatedIds) {
    QuestTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t,
                     "QuestId,Type,typeOrder,Value,RwType,RwIdValue,RwCount,Achieve,AppearInList,Google,Apple\n"
                     "1,stageclear,1,5,money,gold,100,true,true,g1,a1\n"
                     "2,stageclear,2,10,,,,,,g2,a2\n"
                     "3,accumulatescore,1,1000,item,hline,1,false,false,,\n"
                     "2,stageclear,3,99,,,,,,dup,dup\n"
                     "2,accumulatescore,2,20,,,,,,,\n"
                     "4,stageclear,3,20,,,,,,,\n"
                     "5,unknown,1,1,,,,,,,\n",
                     "QuestTbl"));
    ASSERT_EQ(t.QuestGroupList().size(), 3u);
    EXPECT_EQ(t.QuestGroupList()[0].TypeId(), QuestType::QT_StageClear);
    EXPECT_EQ(t.QuestGroupList()[1].TypeId(), QuestType::QT_AccumulateScore);
    // A row with an unknown type word is kept, in a group of type QT_None.
    EXPECT_EQ(t.QuestGroupList()[2].TypeId(), QuestType::QT_None);

    const QuestTypeGroup* clear = t.GetQuestGroup(QuestType::QT_StageClear);
    ASSERT_NE(clear, nullptr);
    ASSERT_EQ(clear->QuestList().size(), 3u);  // quest 2 once, the first row's
    EXPECT_EQ(clear->QuestList()[1].google_, "g2");
    const QuestData& first = clear->QuestList()[0];
    EXPECT_TRUE(first.achieve_);
    EXPECT_TRUE(first.appearInList_);
    EXPECT_EQ(first.rwType_, GoodsType::GT_Money);
    EXPECT_EQ(first.idValue_, 1);
    EXPECT_EQ(first.count_, 100);
    EXPECT_EQ(first.apple_, "a1");
    EXPECT_FALSE(clear->QuestList()[1].achieve_);  // an empty flag is false

    // The quests ask for 5, 10 and 20. Reaching the value exactly is enough, so 10 clears the
    // first two.
    const auto cleared = clear->GetClearQuestList(10);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared[0]->questId_, 1);
    EXPECT_EQ(cleared[1]->questId_, 2);
    EXPECT_TRUE(clear->GetClearQuestList(4).empty());

    EXPECT_EQ(t.GetQuestGroup(QuestType::QT_AccumulateScore)->QuestList().size(), 2u);
    // A type without rows has no group, so callers get null and not an empty group.
    EXPECT_EQ(t.GetQuestGroup(QuestType::QT_TurnHighScore), nullptr);
    // The summary counts the 3 groups, not the 6 quests stored in them.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line("Impt", "file:QuestTbl, lines:3, success")});
}

// The group guards itself, whoever fills it: AddQuest returns false and leaves the list as it was.
TEST(QuestTableTest, AGroupRefusesAnotherTypeAndARepeatedId) {
    QuestTypeGroup g(QuestType::QT_StageClear);
    QuestData q;
    q.questId_ = 1;
    q.typeId_ = QuestType::QT_StageClear;
    EXPECT_TRUE(g.AddQuest(q));
    EXPECT_FALSE(g.AddQuest(q));
    // A new id, so that the refusal below can come only from the type.
    q.questId_ = 2;
    q.typeId_ = QuestType::QT_TurnHighScore;
    EXPECT_FALSE(g.AddQuest(q));
    EXPECT_EQ(g.QuestList().size(), 1u);
}

}  // namespace
