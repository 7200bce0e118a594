// The manager's goods, records and scene rules as far as they touch the save: what is refused changes
// nothing, what is granted is written at once.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Calls the manager's entry points for records, gold, items, scene changes and rewarded videos,
// and checks both the answer and what was stored. Success() builds the results passed to
// AddStageResult(), and CountingSdk takes the place of the ads SDK to count video requests. Where
// commits are compared, ClearCommits() runs after the set-up so that only the tested call's writes
// are left.
class GameManagerSaveTest : public SaveFixture {
protected:
    static StageResultInfo Success(int stage, int score, int stars) {
        StageResultInfo r;
        r.stage_ = stage;
        r.score_ = score;
        r.starCount_ = static_cast<std::uint8_t>(stars);
        r.success_ = true;
        return r;
    }
};

class CountingSdk : public AdsSdk {
public:
    // Counts the request and reports nothing back, so the test has to raise the reward and closed
    // events itself.
    void LoadRewardVideo(const std::string&) override { ++loads; }
    int loads = 0;
};

TEST_F(GameManagerSaveTest, TheFirstSelectedStageIsTheLevelAndStaysChosen) {
    StartUp();
    EXPECT_EQ(gm_->SelectedStage(), 1);
    gm_->Player().SetLevel(5);
    // The first call settled on stage 1; a later rise in level does not move the choice.
    EXPECT_EQ(gm_->SelectedStage(), 1);
}

TEST_F(GameManagerSaveTest, OnlyAStrictlyHigherScoreReplacesTheRecord) {
    StartUp();
    ASSERT_TRUE(gm_->AddStageResult(Success(4, 300, 2)));
    EXPECT_EQ(Stored("stagelist0"), R"([{"stage":4,"score":300,"stars":2}])");
    struct Case {
        int score, stars;
        bool replaced;
    };
    // An equal score is refused even with more stars, and 301 wins although it brings only one.
    // Stars belong to the score they came with and are not kept as a separate best.
    const Case cases[] = {{300, 3, false}, {250, 3, false}, {301, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // A copy, since the held record may be overwritten by the call that follows.
        const StageSimpleInfo before = *gm_->GetStageResult(4);
        EXPECT_EQ(gm_->AddStageResult(Success(4, c.score, c.stars)), c.replaced);
        const StageSimpleInfo* now = gm_->GetStageResult(4);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->score_, c.replaced ? c.score : before.score_);
        EXPECT_EQ(now->starCount_, c.replaced ? c.stars : before.starCount_);
    }
    EXPECT_EQ(gm_->PlayerRecordList().size(), 1u);
    EXPECT_EQ(Stored("stagelist0"), R"([{"stage":4,"score":301,"stars":1}])");
}

TEST_F(GameManagerSaveTest, PayingSavesTheProfileAndRefusalsChangeNothing) {
    StartUp();
    gm_->Player().AddGold(100);
    store_->ClearCommits();
    // A price of 0 is still a payment: it succeeds and writes the profile.
    EXPECT_TRUE(gm_->DecMoney(BuyType::Buy_Gold, 0));
    // The profile, and the desktop cloud store's own copy of "player.gold".
    EXPECT_EQ(store_->Commits(), (std::vector<std::set<std::string>>{{"cloudsync.player.gold"}, {"player"}}));
    EXPECT_FALSE(gm_->DecMoney(static_cast<BuyType>(1), 10));
    // One more than is held is refused outright, with no partial payment; exactly 100 is accepted
    // below.
    EXPECT_FALSE(gm_->DecMoney(BuyType::Buy_Gold, 101));
    EXPECT_EQ(gm_->Player().Gold(), 100);
    EXPECT_TRUE(gm_->DecMoney(BuyType::Buy_Gold, 100));
    EXPECT_EQ(gm_->Player().Gold(), 0);
    EXPECT_NE(Stored("player").value_or("").find(R"("gold":0)"), std::string::npos);
}

TEST_F(GameManagerSaveTest, GoodsAndItemCountsFollowTheirRules) {
    StartUpEmptyHanded();
    EXPECT_EQ(gm_->AddItemCount(ItemID::Item_ID_None, 3), nullptr);
    // Taking from an item that isn't held creates no entry.
    EXPECT_EQ(gm_->AddItemCount(ItemID::Item_ID_Check, -1), nullptr);
    EXPECT_TRUE(gm_->PlayerItemList().empty());
    gm_->AddItemCount(ItemID::Item_ID_Check, 1);
    ItemData* item = gm_->AddItemCount(ItemID::Item_ID_Check, -3);
    ASSERT_NE(item, nullptr);
    // An entry that exists is not stopped at zero: 1 - 3 = -2, and it stays in the list.
    EXPECT_EQ(item->count_, -2);
    EXPECT_EQ(gm_->PlayerItemList().size(), 1u);
    // Money with id 2 is accepted but leaves the gold alone; id 1 is the one that pays gold.
    EXPECT_TRUE(gm_->AddGoods(GoodsType::GT_Money, 2, 50));
    EXPECT_EQ(gm_->Player().Gold(), 0);
    EXPECT_FALSE(gm_->AddGoods(GoodsType::GT_Utility, 1, 5));
    EXPECT_TRUE(gm_->AddGoods(GoodsType::GT_Money, 1, 50));
    EXPECT_EQ(gm_->Player().Gold(), 50);
}

TEST_F(GameManagerSaveTest, ASceneChangeFromTheWrongSceneIsRefusedWithOneLine) {
    engine::SceneManager::AddScene(1, "StageMap", [] {});
    StartUp();
    // Start-up moves on to the map after one second, so 1.2 s is enough to be there.
    runner_->RunFor(1.2);
    ASSERT_EQ(gm_->CurrentScene(), SceneState::SS_StageMap);
    log_.Clear();
    gm_->ChangeScene(SceneState::SS_StageMap, SceneState::SS_Entry);
    EXPECT_TRUE(log_.Lines().empty());
    gm_->ChangeScene(SceneState::SS_Result, SceneState::SS_StageMap);
    EXPECT_TRUE(Logged("ChangeScene() different current Scene currentScene_:SS_StageMap, argument curScene:SS_Result"));
    EXPECT_EQ(gm_->CurrentScene(), SceneState::SS_StageMap);
}

TEST_F(GameManagerSaveTest, ARewardedVideoPaysTheRemoteAmountAndTheNextOneIsLoaded) {
    // Build() stops short of the first frame, so the counting SDK is in place before start-up asks
    // for a video.
    Build();
    auto sdk = std::make_unique<CountingSdk>();
    // Ownership moves to the ads manager on the next line; this pointer is only for reading the
    // count.
    CountingSdk* counting = sdk.get();
    gm_->AdsMng()->UseSdk(std::move(sdk));
    runner_->StepFrame();
    const int loadsAtStart = counting->loads;
    EXPECT_GE(loadsAtStart, 1);  // the start-up asks for the first video
    gm_->OnVideoAdsReward(this, {});
    EXPECT_EQ(gm_->Player().Gold(), gm_->FirebaseCfg().RewardAdAmount);
    EXPECT_NE(Stored("player").value_or("").find(R"("gold":200)"), std::string::npos);
    gm_->OnVideoAdsClosed(this, {});
    // Compared with the count at the start, so the number of requests made during start-up doesn't
    // matter.
    EXPECT_EQ(counting->loads, loadsAtStart + 1);
}

}  // namespace
