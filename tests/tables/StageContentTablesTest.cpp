// Monster kinds, the monsters of each stage, and stage briefs.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/BlockerTable.h"
#include "tables/BriefingTable.h"
#include "tables/StageBlockerTable.h"

namespace {

using tabletest::Load;
using tabletest::LogCapture;

// Loads three kinds of table from text and checks what each stores, finds and logs. A row whose id
// or stage is 0 cannot be found afterwards, and a lookup without a match gives null. A repeated
// monster id is stored twice, but the lookup returns the earlier row. The summary line in the log
// counts stored rows, not the rows in the text.
TEST(BlockerTableTest, ReadsKindsAndFindsTheFirstOfAnId) {
    BlockerTable t;
    ASSERT_TRUE(Load(t, "ID,Life,MoveDistance,MoveTurn\n1,1,0,0\n0,5,5,5\n2,2,3,\n2,9,9,9\n"));
    ASSERT_EQ(t.BlockerList().size(), 3u);
    const BlockerData* b = t.GetBlocker(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->life_, 2);
    EXPECT_EQ(b->moveDistance_, 3);
    // The empty cell reads as 0.
    EXPECT_EQ(b->moveTurn_, 0);
    EXPECT_EQ(t.GetBlocker(0), nullptr);
    EXPECT_EQ(t.GetBlocker(3), nullptr);
}

// Five groups of three cells. CountNN holds "count:spawnTime" and DelayNN "startDelay:spawnDelay",
// so "3,2:-1,0:4" is kind 3 with count 2, spawn time -1, start delay 0 and spawn delay 4.
constexpr const char* kStageBlockerHeader =
    "Stage,BlockerID00,Count00,Delay00,BlockerID01,Count01,Delay01,BlockerID02,Count02,Delay02,"
    "BlockerID03,Count03,Delay03,BlockerID04,Count04,Delay04\n";

TEST(StageBlockerTableTest, ReadsEntriesUntilTheFirstEmptyKind) {
    StageBlockerTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t,
                     std::string(kStageBlockerHeader) +
                         "1,3,2:-1,0:4\n"
                         "2,,,,4,1:1,0:0\n"
                         "3,1,1:1,1:1,2,5,x:1,1,1:1,1:1,1,1:1,1:1,1,1:1,1:1\n"
                         "0,1,1:1,1:1\n",
                     "StageBlockerTbl"));
    ASSERT_EQ(t.StageBlockerList().size(), 3u);

    const StageBlockerData* one = t.GetStageBlockData(1);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->blockerSpawnList_.size(), 1u);
    const BlockerSpawnData& e = one->blockerSpawnList_[0];
    EXPECT_EQ(e.id_, 3);
    EXPECT_EQ(e.count_, 2);
    EXPECT_EQ(e.spawnTime_, -1);
    EXPECT_EQ(e.startDelay_, 0);
    EXPECT_EQ(e.spawnDelay_, 4);

    // The first group has no kind, which ends the reading: the filled second group (kind 4) is not
    // taken.
    ASSERT_NE(t.GetStageBlockData(2), nullptr);
    EXPECT_TRUE(t.GetStageBlockData(2)->blockerSpawnList_.empty());  // stored, with no entry

    // All five groups read; a single number is silently no pair, a bad part logs one line.
    const StageBlockerData* three = t.GetStageBlockData(3);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->blockerSpawnList_.size(), 5u);
    // Its cells are "5" and "x:1". The pair conversion stores the 5 before it misses the second
    // part, yet both fields are 0 here: a pair that fails is not used in half.
    const BlockerSpawnData& second = three->blockerSpawnList_[1];
    EXPECT_EQ(second.count_, 0);
    EXPECT_EQ(second.spawnTime_, 0);
    EXPECT_EQ(second.startDelay_, 0);
    EXPECT_EQ(second.spawnDelay_, 0);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  LogCapture::Line("Err!", "Error: part 1 is not a whole number, Convert To IntTwo string: x:1"),
                  LogCapture::Line("Impt", "file:StageBlockerTbl, lines:3, success")}));
    EXPECT_EQ(t.GetStageBlockData(0), nullptr);
}

TEST(BriefingTableTest, StoresOnlyBriefsWithAKey) {
    BriefingTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t, "Stage,ImageKey,TextKey\n3,tip_mine,\n4,,\n5,,brief.5\n0,x,y\n", "BriefingTbl"));
    ASSERT_NE(t.GetBriefingData(3), nullptr);
    EXPECT_EQ(t.GetBriefingData(3)->imageKey_, "tip_mine");
    // Stage 4 has neither key and is not stored; one key is enough for stages 3 and 5.
    EXPECT_EQ(t.GetBriefingData(4), nullptr);
    ASSERT_NE(t.GetBriefingData(5), nullptr);
    EXPECT_EQ(t.GetBriefingData(5)->textKey_, "brief.5");
    EXPECT_EQ(t.GetBriefingData(0), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line("Impt", "file:BriefingTbl, lines:2, success")});
}

}  // namespace
