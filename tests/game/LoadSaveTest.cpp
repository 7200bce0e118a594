// The local save: a fresh profile at first start, reading it back, the full save at the end of the
// run, the ten-stage groups, and the flags that must survive a restart.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/KeyString.h"
#include "game/PackedDateTime.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Starts the manager on an empty or seeded store, then ends or restarts it and compares the stored
// texts and commits. Seed() must come before StartUp(), which reads the store. Each entry of
// store_->Commits() is the set of keys written together, which lets a test prove that values can't
// be split by a crash. Restart() passes one run's save to the next, so writing and reading are
// checked against each other. The two constants are compared character by character, so adding,
// renaming or reordering a saved field means changing them too.
constexpr const char* kFreshPlayer =
    R"({"level":1,"gold":0,"removeads":false,"rating":false,"refusecount":0,"adscount":3,"adsregentime":0})";
constexpr const char* kFreshQuest =
    R"({"highscore":0,"accumscore":0,"accumfindgem":0,"accumfindmine":0,"accumexplodemine":0})";

class LoadSaveTest : public SaveFixture {};

TEST_F(LoadSaveTest, FirstStartWritesAFreshSaveInOneCommit) {
    StartUp();
    EXPECT_EQ(Stored("player"), kFreshPlayer);
    // A new player owns the check flag and the switch.
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":1,"itemcount":1},{"itemid":2,"itemcount":1}])");
    EXPECT_EQ(Stored("quest"), kFreshQuest);
    EXPECT_EQ(Stored("saveddate"), "2026-05-04 10:00:00");
    // Without any record there must be no stage list key at all, not even an empty list.
    for (const auto& [key, value] : store_->Values())
        EXPECT_FALSE(key.starts_with("stagelist")) << key;
    ASSERT_FALSE(store_->Commits().empty());
    // Only the first commit is compared, which leaves room for later ones in the same start.
    EXPECT_EQ(store_->Commits().front(), (std::set<std::string>{"itemlist", "player", "quest", "saveddate"}));
    EXPECT_EQ(gm_->Player().Level(), 1);
    EXPECT_EQ(gm_->Player().Gold(), 0);
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 3);
    EXPECT_TRUE(gm_->PlayerRecordList().empty());
    EXPECT_EQ(gm_->PlayerItemList(),
              (std::deque<ItemData>{{ItemID::Item_ID_Check, 1}, {ItemID::Item_ID_Explode, 1}}));
}

// Starter items are for a save with neither a date nor an item list. A profile that has spent
// everything must not be given them again at each start.
TEST_F(LoadSaveTest, AnExistingProfileGetsNoStarterItems) {
    const struct {
        const char* name;
        std::map<std::string, std::string> stored;
        std::optional<std::string> itemsAfter;
    } cases[] = {
        {"a profile that owns nothing", {{"saveddate", "x"}, {"player", R"({"level":4})"}, {"itemlist", "[]"}}, "[]"},
        {"a profile with its items",
         {{"saveddate", "x"}, {"player", R"({"level":4})"}, {"itemlist", R"([{"itemid":3,"itemcount":2}])"}},
         R"([{"itemid":3,"itemcount":2}])"},
        // No date yet, but an item list put in place (a tester's profile): taken, nothing granted.
        {"an item list before the first run", {{"itemlist", R"([{"itemid":3,"itemcount":2}])"}},
         R"([{"itemid":3,"itemcount":2}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous manager has to be gone before the store is seeded for the next row.
        runner_.reset();
        Seed(c.stored);
        Begin();
        StartUp();
        EXPECT_EQ(Stored("itemlist"), c.itemsAfter);
        // The seeded lists hold at most item 3, so either starter item found here would have been
        // granted by mistake.
        for (const ItemData& d : gm_->PlayerItemList())
            EXPECT_FALSE(d.itemId_ == ItemID::Item_ID_Check || d.itemId_ == ItemID::Item_ID_Explode);
    }
}

TEST_F(LoadSaveTest, StartUpChangesToTheMapAfterOneSecond) {
    bool mapBuilt = false;
    engine::SceneManager::AddScene(1, "StageMap", [&] { mapBuilt = true; });
    StartUp();
    // 0.95 s stays just short of the one-second wait and the next 0.1 s passes it at 1.05 s; the
    // extra frame lets the requested scene load.
    runner_->RunFor(0.95);
    EXPECT_EQ(gm_->CurrentScene(), SceneState::SS_Entry);
    runner_->RunFor(0.1);
    runner_->StepFrame();
    EXPECT_EQ(gm_->CurrentScene(), SceneState::SS_StageMap);
    EXPECT_EQ(gm_->PrevScene(), SceneState::SS_Entry);
    EXPECT_TRUE(mapBuilt);
}

TEST_F(LoadSaveTest, ARestartReadsBackWhatTheRunSaved) {
    StartUpEmptyHanded();
    gm_->Player().SetLevel(12);
    gm_->Player().AddGold(350);
    gm_->AddItemCount(ItemID::Item_ID_Check, 2);
    gm_->AddItemCount(ItemID::Item_ID_Explode, 1);
    StageResultInfo r;
    // Stage 11 is added before stage 3 so that the order after the restart shows the effect of the
    // groups.
    r.stage_ = 11;
    r.score_ = 420;
    r.starCount_ = 2;
    gm_->AddStageResult(r);
    r.stage_ = 3;
    r.score_ = 90;
    r.starCount_ = 1;
    gm_->AddStageResult(r);
    // The quest manager gets 75 while the stage 3 record stays at 90. Its high score is therefore
    // 75 below: it counts only the results passed to it, not those given to AddStageResult().
    r.score_ = 75;
    r.findGem_ = 4;
    gm_->QuestMng().QuestClearCheckByStageResult(r);
    Restart();
    EXPECT_EQ(gm_->Player().Level(), 12);
    EXPECT_EQ(gm_->Player().Gold(), 350);
    ASSERT_EQ(gm_->PlayerItemList().size(), 2u);
    EXPECT_EQ(gm_->PlayerItemList()[0], (ItemData{ItemID::Item_ID_Check, 2}));
    EXPECT_EQ(gm_->PlayerItemList()[1], (ItemData{ItemID::Item_ID_Explode, 1}));
    ASSERT_EQ(gm_->PlayerRecordList().size(), 2u);
    // Group order on reading back: group 0 (stage 3) before group 1 (stage 11).
    EXPECT_EQ(gm_->PlayerRecordList()[0].stage_, 3);
    EXPECT_EQ(gm_->PlayerRecordList()[1].stage_, 11);
    EXPECT_EQ(gm_->PlayerRecordList()[1].score_, 420);
    EXPECT_EQ(gm_->PlayerRecordList()[1].starCount_, 2);
    EXPECT_EQ(gm_->QuestMng().HighScore(), 75);
    EXPECT_EQ(gm_->QuestMng().Accumulate().findGem_, 4);
}

// A row opener used up keeps its bar button (which then buys uses with gold) after a restart.
TEST_F(LoadSaveTest, AnItemUsedUpToNoUnitsIsReadBackAndKept) {
    runner_.reset();
    Seed({{"saveddate", "x"},
          {"player", R"({"level":4})"},
          {"itemlist", R"([{"itemid":4,"itemcount":0},{"itemid":3,"itemcount":2}])"}});
    Begin();
    StartUp();
    const std::deque<ItemData> held{{ItemID::Item_ID_HLineOpener, 0}, {ItemID::Item_ID_Minescope, 2}};
    EXPECT_EQ(gm_->PlayerItemList(), held);
    Restart();
    // The zero count is written out again and item 4 stays ahead of item 3, so neither the entry
    // nor its place is lost.
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":4,"itemcount":0},{"itemid":3,"itemcount":2}])");
    EXPECT_EQ(gm_->PlayerItemList(), held);
}

TEST_F(LoadSaveTest, ShutDownWritesTheFullSaveThenTheSettings) {
    StartUpEmptyHanded();
    gm_->AddItemCount(ItemID::Item_ID_Minescope, 5);  // saved by nobody until the end
    gm_->settings.music_ = false;
    store_->ClearCommits();
    auto* store = store_.get();
    ShutDown();
    ASSERT_EQ(store->Commits().size(), 2u);
    // The four save keys go out in one commit and the settings in a second one after it.
    EXPECT_EQ(store->Commits()[0], (std::set<std::string>{"itemlist", "player", "quest", "saveddate"}));
    EXPECT_EQ(store->Commits()[1], (std::set<std::string>{"settings"}));
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":3,"itemcount":5}])");
    EXPECT_EQ(Stored("settings"), R"({"language":1,"sound":true,"music":false,"savedtime":0,"icloudsave":true})");
}

TEST_F(LoadSaveTest, AManagerThatNeverStartedWritesNothingOverTheSave) {
    Seed({{"saveddate", "x"}, {"player", R"({"level":7,"gold":99})"}});
    Build();  // ended before its first frame
    auto* store = store_.get();
    ShutDown();
    // This manager never read the save and holds only defaults; writing them would replace level 7
    // and its 99 gold.
    EXPECT_TRUE(store->Commits().empty());
    EXPECT_EQ(Stored("player"), R"({"level":7,"gold":99})");
}

TEST_F(LoadSaveTest, ASecondManagerBroughtByASceneDoesNotSaveItsDefaults) {
    Seed({{"saveddate", "x"}, {"player", R"({"level":7,"gold":99})"}});
    StartUp();
    engine::GameObject* extra = engine::GameObject::Create("Game Manager");
    // Imitates a scene that carries its own manager object. The first one must remain the
    // instance, and the extra one must not write its level 1 and 0 gold when it goes.
    extra->AddComponent<GameManager>();
    runner_->RunFrames(2);
    EXPECT_EQ(GameManager::Instance(), gm_);
    ShutDown();
    // Position 1 is right after the opening brace, so the profile must begin with exactly these
    // values.
    EXPECT_EQ(Stored("player").value_or("").find(R"("level":7,"gold":99)"), 1u);
}

// The existing date and item list mean this is not a first start: only the profile is created
// anew, the 4 check flags stay and no switch is added.
TEST_F(LoadSaveTest, MissingPlayerWritesAFreshProfileAndKeepsTheRest) {
    Seed({{"saveddate", "2020-01-01 00:00:00"}, {"itemlist", R"([{"itemid":1,"itemcount":4}])"}});
    StartUp();
    EXPECT_EQ(Stored("player"), kFreshPlayer);
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":1,"itemcount":4}])");
    EXPECT_EQ(Stored("saveddate"), "2026-05-04 10:00:00");
}

// Stage 10 is the last of group 0 and stage 11 the first of group 1, so level 10 needs both lists
// to cover the stage that follows it.
TEST_F(LoadSaveTest, LevelTenLoadsGroupsZeroAndOneOnly) {
    Seed({{"saveddate", "x"},
          {"player", R"({"level":10})"},
          {"stagelist0", R"([{"stage":10,"score":5,"stars":1}])"},
          {"stagelist1", R"([{"stage":11,"score":6,"stars":2}])"},
          {"stagelist2", R"([{"stage":21,"score":7,"stars":3}])"}});
    StartUp();
    ASSERT_EQ(gm_->PlayerRecordList().size(), 2u);
    EXPECT_EQ(gm_->PlayerRecordList()[0].stage_, 10);
    EXPECT_EQ(gm_->PlayerRecordList()[1].stage_, 11);
    EXPECT_EQ(gm_->GetStageResult(21), nullptr);
    ASSERT_TRUE(ls_->SavedUserDataDic());
    // The third list is left out of the loaded dictionary as well as the record list.
    EXPECT_FALSE(ls_->SavedUserDataDic()->contains("stagelist2"));
}

TEST_F(LoadSaveTest, SaveStageUnitWritesOnlyTheGroupOfTheLevel) {
    Seed({{"saveddate", "x"}, {"player", R"({"level":25})"}, {"stagelist2", "old text stays"}});
    StartUp();
    // Both edges of group 1: (11 - 1) / 10 and (20 - 1) / 10 give 1, while 10 gives 0 and 21 gives
    // 2.
    for (int stage : {20, 11, 10, 21}) {
        StageResultInfo r;
        r.stage_ = stage;
        r.score_ = stage * 10;
        r.starCount_ = 1;
        // Pushed straight into the list because AddStageResult() would write to the store itself.
        gm_->PlayerRecordList().push_back(r);
    }
    // The group is written in list order, 20 before 11, without sorting.
    gm_->SaveStageUnit(20);
    EXPECT_EQ(Stored("stagelist1"),
              R"([{"stage":20,"score":200,"stars":1},{"stage":11,"score":110,"stars":1}])");
    EXPECT_FALSE(Stored("stagelist0"));
    gm_->PlayerRecordList().clear();
    gm_->SaveStageUnit(25);  // group 2 holds no record now: nothing is written
    EXPECT_EQ(Stored("stagelist2"), "old text stays");
}

// A stored false never clears a flag that is already on, so reading an older save can't bring the
// ads back.
TEST_F(LoadSaveTest, StoredRemoveAdsOnlyEverTurnsTheFlagOn) {
    struct Case {
        const char* player;
        bool alreadyOn;
        bool expected;
    };
    const Case cases[] = {
        {R"({"removeads":false})", true, true},
        {R"({"removeads":true})", false, true},
        {R"({"removeads":false})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        PlayerInfo p;
        if (c.alreadyOn)
            p.SetRemoveAds(true);
        const auto dic = nlohmann::ordered_json::parse(c.player);
        p.FromDictionary(&dic);
        EXPECT_EQ(p.RemoveAds(), c.expected);
    }
}

TEST_F(LoadSaveTest, AdsRegenTimeSurvivesARestartUnchanged) {
    // The packed time is a 64-bit number and must stay an integer all the way through the JSON
    // text; any rounding would move the time.
    const std::int64_t packed = PackedDateTime::FromDateTime({2026, 5, 4, 9, 55, 30, 125}, DateKind::Local).ToBinary();
    Seed({{"saveddate", "x"},
          {"player", R"({"level":2,"adscount":1,"adsregentime":)" + std::to_string(packed) + "}"}});
    StartUp();
    EXPECT_EQ(gm_->Player().AdsRegenTime(), packed);
    Restart();
    EXPECT_EQ(gm_->Player().AdsRegenTime(), packed);
    EXPECT_NE(Stored("player").value_or("").find(std::to_string(packed)), std::string::npos);
}

// Zero stands for no running refill, and must not come back as some packed date after a restart.
TEST_F(LoadSaveTest, NoRefillRunningStaysZeroAcrossARestart) {
    StartUp();
    Restart();
    EXPECT_EQ(gm_->Player().AdsRegenTime(), 0);
    EXPECT_EQ(Stored("player"), kFreshPlayer);
}

// A crash between two commits must never keep the price and lose the goods.
TEST_F(LoadSaveTest, GoldAndTheItemsItPaysForAreCommittedTogether) {
    StartUpEmptyHanded();
    gm_->Player().AddGold(150);
    gm_->AddItemCount(ItemID::Item_ID_HLineOpener, 2);
    auto oneCommitOfBoth = [this] {
        // A failed ASSERT leaves only this lambda, not the test; here it guards the two reads of
        // element 0.
        ASSERT_EQ(store_->Commits().size(), 1u);
        EXPECT_TRUE(store_->Commits()[0].contains("player"));
        EXPECT_TRUE(store_->Commits()[0].contains("itemlist"));
        // Nothing may be set and still waiting for a later commit.
        EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    };
    store_->ClearCommits();
    gm_->SavePlayerAndItems();
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":4,"itemcount":2}])");
    oneCommitOfBoth();

    ShopData scope;
    scope.type = GoodsType::GT_Item;
    scope.idValue = static_cast<int>(ItemID::Item_ID_Minescope);
    scope.count = 3;
    scope.moneyId = MoneyID::Money_ID_Gold;
    // The price is for the whole offer, not for each unit: 3 uses cost 100 and leave 150 - 100 =
    // 50 gold.
    scope.price = 100;
    // Drops the earlier commits so that the purchase has to account for exactly one.
    store_->ClearCommits();
    ASSERT_TRUE(gm_->BuyGoodsWithGold(scope));
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":4,"itemcount":2},{"itemid":3,"itemcount":3}])");
    EXPECT_NE(Stored("player").value_or("").find(R"("gold":50)"), std::string::npos);
    oneCommitOfBoth();
    store_->ClearCommits();
    EXPECT_FALSE(gm_->BuyGoodsWithGold(scope));  // 50 gold left: nothing is written
    EXPECT_TRUE(store_->Commits().empty());
}

TEST_F(LoadSaveTest, ABusyControllerRefusesTheFullSave) {
    StartUp();
    // With no answer given, the transfer stays open and keeps the controller busy for the rest of
    // the test.
    ASSERT_TRUE(ls_->LoadFromCloud());
    store_->ClearCommits();
    ls_->SaveToLocalFile();
    EXPECT_TRUE(store_->Commits().empty());
}

TEST_F(LoadSaveTest, GoldFromAnEditedSaveStopsAtTheLimitInsteadOfOverflowing) {
    Seed({{"saveddate", "x"}, {"player", R"({"level":3,"gold":2147483600})"}});
    StartUp();
    // 2147483600 + 100 would pass the largest 32-bit int by 53, so the sum stops at 2147483647,
    // which is also the value returned.
    EXPECT_EQ(gm_->Player().AddGold(100), 2147483647);
    // No save is asked for in between: AddGold() itself gets the new amount into the store.
    EXPECT_NE(Stored("player").value_or("").find("\"gold\":2147483647"), std::string::npos);
}

}  // namespace
