// The whole-save copy through the saved-game service (the desktop one, which answers on a later
// frame), and how a download is reconciled with what the device already holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/KeyString.h"
#include "game/SaveJson.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Sends a whole save to a cloud folder and back, and checks what the device holds in memory and in
// its store afterwards. A test starts the manager, changes its state, begins a transfer and runs
// frames through Settle(); the outcome can only be judged once ls_->RequestData() has turned
// false. Progress() captures the state in memory and SaveKeys() the stored keys. A second device
// is imitated by resetting runner_, taking an empty store and pointing it at the same cloud
// folder. Tests that need to control the answer call ls_->LoadFromCloud() themselves and pass the
// text to OnGameCenterLoad().
class CloudSaveTest : public SaveFixture {
protected:
    // Goes through AddStageResult(), so a score that is not above the one held for that stage
    // leaves the record as it is.
    void AddRecord(int stage, int score, int stars) {
        StageResultInfo r;
        r.stage_ = stage;
        r.score_ = score;
        r.starCount_ = static_cast<std::uint8_t>(stars);
        r.success_ = true;
        gm_->AddStageResult(r);
    }
    // Gives an empty string when no upload has written the file.
    std::string CloudFile() const {
        std::ifstream in(folder_ / "cloud" / "saveddata");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs until the transfer has ended (answer plus the 0.5 s wait), at most two seconds.
    bool Settle() {
        // RequestData() stays true for as long as a transfer is open. A false result means it was
        // still open at the limit, so callers assert on it before they look at anything else.
        return runner_->RunUntil([&] { return !ls_->RequestData(); }, 2.0);
    }
    // The device's progress as a player would see it.
    std::string Progress() const {
        // The JSON texts are joined without separators, which is enough for comparing two
        // snapshots but not for parsing. Items and records enter in list order, so a changed order
        // counts as a difference too.
        std::string s = SaveJson::Dump(gm_->Player().ToDictionary()) + SaveJson::Dump(ls_->PlayerItemListToList()) +
                        SaveJson::Dump(gm_->QuestMng().ToDictionary());
        for (const StageSimpleInfo& r : gm_->PlayerRecordList())
            s += SaveJson::Dump(GameManager::StageRecordToJson(r));
        return s;
    }
    std::map<std::string, engine::PrefValue> SaveKeys() const {
        std::map<std::string, engine::PrefValue> v;
        // Keys under these two prefixes are left out so that the comparison covers the game's own
        // save; "cloudsync.player.gold", for one, is the desktop cloud store's copy of a value.
        for (const auto& [k, val] : store_->Values())
            if (!k.starts_with("cloudsync.") && !k.starts_with("gamecenter."))
                v[k] = val;
        return v;
    }
};

TEST_F(CloudSaveTest, UploadSendsTheWholeSaveAndCallsBackAfterTheAnswer) {
    StartUp();
    gm_->Player().AddGold(120);
    AddRecord(2, 300, 2);
    int called = 0;
    gm_->SaveToCloud([&] { ++called; });
    EXPECT_TRUE(ls_->RequestData());
    runner_->RunFor(0.4);
    EXPECT_EQ(called, 0);  // answered, but the next look is at 0.5 s
    ASSERT_TRUE(Settle());
    EXPECT_EQ(called, 1);
    // The ordered parser keeps the keys in file order, so the comparison below checks their order
    // as well as their names.
    const auto uploaded = nlohmann::ordered_json::parse(CloudFile());
    std::vector<std::string> keys;
    for (const auto& [k, v] : uploaded.items()) {
        keys.push_back(k);
        // Each part is a text that itself holds JSON, not a nested object, and has to be parsed a
        // second time to be read.
        EXPECT_TRUE(v.is_string()) << k;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"saveddate", "player", "itemlist", "quest", "stagelist0"}));
    // Stages are stored in groups of ten: stage 2 is in group (2 - 1) / 10 = 0, and no other stage
    // list is uploaded.
    EXPECT_EQ(uploaded["stagelist0"], R"([{"stage":2,"score":300,"stars":2}])");
    EXPECT_NE(uploaded["player"].get<std::string>().find(R"("gold":120)"), std::string::npos);
}

TEST_F(CloudSaveTest, DownloadOnAnotherDeviceTakesTheProgressAndSavesIt) {
    StartUp();
    gm_->Player().SetLevel(14);
    gm_->Player().AddGold(500);
    gm_->AddItemCount(ItemID::Item_ID_Check, 3);
    AddRecord(4, 80, 1);
    // Stages 4 and 13 fall in groups 0 and 1, so the transfer has to carry two stage lists.
    AddRecord(13, 700, 3);
    gm_->SaveToCloud(nullptr);
    ASSERT_TRUE(Settle());
    // Taken before the runner is reset, because the first device's manager is replaced below.
    const std::string uploaded = Progress();

    // A fresh device sharing the cloud.
    runner_.reset();
    UseStore({});
    UseCloudFolder(folder_ / "cloud");
    Begin();
    StartUp();
    // Shows that start-up alone brings nothing over from the cloud, so the progress found later
    // comes from the download.
    ASSERT_EQ(gm_->Player().Gold(), 0);
    int called = 0;
    gm_->LoadFromCloud([&] { ++called; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(called, 1);
    // Both devices began with one check flag, and the first added 3 to reach 4. The second must
    // take over the 4; adding it to its own would give 5.
    EXPECT_EQ(Progress(), uploaded);
    EXPECT_EQ(Stored("stagelist1"), R"([{"stage":13,"score":700,"stars":3}])");
    EXPECT_NE(Stored("player").value_or("").find(R"("level":14,"gold":500)"), std::string::npos);
}

TEST_F(CloudSaveTest, LoadingTheSameSaveTwiceChangesNothingTheSecondTime) {
    // Starting without the starter items leaves exactly one item entry to check at the end.
    StartUpEmptyHanded();
    gm_->Player().SetLevel(6);
    gm_->AddItemCount(ItemID::Item_ID_Explode, 2);
    AddRecord(3, 100, 1);
    gm_->QuestMng().QuestClearCheckByStageResult(StageResultInfo{});
    gm_->SaveToCloud(nullptr);
    ASSERT_TRUE(Settle());
    gm_->LoadFromCloud(nullptr);
    ASSERT_TRUE(Settle());
    // The snapshot follows the first download, so the test compares one download with the next and
    // not with the state before either.
    const std::string once = Progress();
    const auto storedOnce = SaveKeys();
    gm_->LoadFromCloud(nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Progress(), once);
    EXPECT_EQ(SaveKeys(), storedOnce);
    EXPECT_EQ(gm_->PlayerRecordList().size(), 1u);
    ASSERT_EQ(gm_->PlayerItemList().size(), 1u);
    // Counts are replaced, not added: a download that summed them would show 4 or more here.
    EXPECT_EQ(gm_->PlayerItemList()[0].count_, 2);
}

TEST_F(CloudSaveTest, ADownloadKeepsTheBetterRecordOfEachStageAndReplacesTheRest) {
    StartUpEmptyHanded();
    gm_->Player().SetLevel(9);
    AddRecord(1, 500, 3);
    AddRecord(2, 50, 1);
    gm_->AddItemCount(ItemID::Item_ID_Check, 1);
    gm_->SaveToCloud(nullptr);
    ASSERT_TRUE(Settle());
    // After the upload the device plays on: a better stage 2, a worse stage 1 is impossible, a new
    // stage 5, more items and gold.
    AddRecord(2, 90, 2);
    AddRecord(5, 40, 1);
    // Raises the held count to 1 + 4 = 5, which the download must set back to the uploaded 1.
    gm_->AddItemCount(ItemID::Item_ID_Check, 4);
    gm_->AddItemCount(ItemID::Item_ID_Minescope, 2);
    gm_->Player().AddGold(70);
    gm_->LoadFromCloud(nullptr);
    ASSERT_TRUE(Settle());
    struct Want {
        int stage, score, stars;
    };
    // Stage 1 is the same on both sides, stage 2 keeps the device's 90 over the cloud's 50, and
    // stage 5 exists only on the device.
    const Want want[] = {{1, 500, 3}, {2, 90, 2}, {5, 40, 1}};
    ASSERT_EQ(gm_->PlayerRecordList().size(), 3u);
    for (const Want& w : want) {
        SCOPED_TRACE(w.stage);
        const StageSimpleInfo* r = gm_->GetStageResult(w.stage);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->score_, w.score);
        EXPECT_EQ(r->starCount_, w.stars);
    }
    // Items and the profile are the cloud's; an item the cloud lacks stays listed with none left.
    ASSERT_EQ(gm_->PlayerItemList().size(), 2u);
    EXPECT_EQ(gm_->PlayerItemList()[0], (ItemData{ItemID::Item_ID_Check, 1}));
    EXPECT_EQ(gm_->PlayerItemList()[1], (ItemData{ItemID::Item_ID_Minescope, 0}));
    // The upload was made with no gold, so the 70 earned since are gone: the profile is replaced
    // as a whole, unlike the records.
    EXPECT_EQ(gm_->Player().Gold(), 0);
    // The merged records must also reach the store, or the next start would read the older list.
    EXPECT_EQ(Stored("stagelist0"),
              R"([{"stage":1,"score":500,"stars":3},{"stage":2,"score":90,"stars":2},{"stage":5,"score":40,"stars":1}])");
}

TEST_F(CloudSaveTest, ADownloadedBetterRecordReplacesTheHeldOneWithItsStars) {
    StartUp();
    AddRecord(1, 900, 3);
    gm_->SaveToCloud(nullptr);
    ASSERT_TRUE(Settle());
    // The list is emptied directly because AddStageResult() would refuse 100 while 900 is held.
    gm_->PlayerRecordList().clear();
    AddRecord(1, 100, 1);
    gm_->LoadFromCloud(nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(gm_->PlayerRecordList().size(), 1u);
    EXPECT_EQ(gm_->PlayerRecordList()[0].score_, 900);
    EXPECT_EQ(gm_->PlayerRecordList()[0].starCount_, 3);
}

TEST_F(CloudSaveTest, ADownloadWithoutASavedGameLeavesTheSaveUnchanged) {
    StartUp();
    gm_->Player().AddGold(40);  // earned after the start-up load: must not be rolled back
    AddRecord(2, 60, 1);
    const std::string before = Progress();
    const auto storedBefore = SaveKeys();
    int called = 0;
    gm_->LoadFromCloud([&] { ++called; });  // the cloud folder holds no saved game
    ASSERT_TRUE(Settle());
    // The callback reports that the transfer has ended, not that a save was found.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Progress(), before);
    EXPECT_EQ(SaveKeys(), storedBefore);
    EXPECT_TRUE(Logged("OnGameCenterLoad() no data in the answer"));
}

TEST_F(CloudSaveTest, BadAnswersCompleteTheDownloadAndApplyOnlyWhatIsUsable) {
    struct Case {
        const char* name;
        std::string answer;
        bool changes;
    };
    // An answer has three layers: the outer object, its "data" text holding a second object, and
    // that object's values, again texts holding JSON. The rows break the layers from the outside
    // in, which is why the last one needs escapes within escapes.
    const Case cases[] = {
        {"not JSON", "{data", false},
        {"an array", R"(["data"])", false},
        {"no data", R"({"filename":"saveddata","timestamp":"0"})", false},
        {"data not a text", R"({"data":{"player":"{}"}})", false},
        {"data not JSON", R"({"data":"{player"})", false},
        {"data an array", R"({"data":"[1,2]"})", false},
        {"data without a player", R"({"data":"{\"itemlist\":\"[]\"}"})", false},
        {"player not a text", R"({"data":"{\"player\":{\"gold\":5}}"})", false},
        {"player not JSON, items good", R"({"data":"{\"player\":\"{gold\",\"itemlist\":\"[{\\\"itemid\\\":2,\\\"itemcount\\\":6}]\"}"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner and an empty store for each row keep one answer's effects out of the next.
        runner_.reset();
        UseStore({});
        Begin();
        StartUpEmptyHanded();
        gm_->Player().AddGold(40);
        const auto storedBefore = SaveKeys();
        // Opens the transfer without going through the manager, so that the answer handed over
        // next is the one that completes it.
        ASSERT_TRUE(ls_->LoadFromCloud());
        gm_->OnGameCenterLoad(c.answer);
        ASSERT_TRUE(Settle());
        // Holds for the last row too: a player text that can't be parsed leaves the profile alone
        // while the item list beside it is applied.
        EXPECT_EQ(gm_->Player().Gold(), 40);
        if (c.changes) {
            EXPECT_EQ(Stored("itemlist"), R"([{"itemid":2,"itemcount":6}])");
        } else {
            EXPECT_EQ(SaveKeys(), storedBefore);
        }
    }
}

TEST_F(CloudSaveTest, AnUploadAskedForWhileADownloadWaitsIsDropped) {
    StartUp();
    int loads = 0;
    int saves = 0;
    ASSERT_TRUE(ls_->LoadFromCloud());  // no answer comes for this one until we give it
    ls_->SetLoadCompleteHandler([&] { ++loads; });
    gm_->SaveToCloud([&] { ++saves; });
    EXPECT_FALSE(std::filesystem::exists(folder_ / "cloud" / "saveddata"));
    // Adding 100 instead of 1 tells the callbacks apart: a final count of 1 means that only the
    // first one ran, 101 that both did.
    gm_->LoadFromCloud([&] { loads += 100; });  // also dropped: its callback must never run
    // Longer than the 0.5 s wait that follows an answer, so passing time alone does not end an
    // unanswered transfer here.
    runner_->RunFor(1.0);
    EXPECT_TRUE(ls_->RequestData());
    gm_->OnGameCenterLoad(R"({"filename":"saveddata"})");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(saves, 0);
}

TEST_F(CloudSaveTest, TheAnswerArrivesAsANamedMessageOnTheManager) {
    StartUp();
    ASSERT_TRUE(ls_->LoadFromCloud());
    // The object and the method are found by their text names, so renaming either one without
    // changing the sender would lose the answer.
    EXPECT_TRUE(engine::SendMessageToObject("Game Manager", "OnGameCenterSave", "{}"));
    // The answer marks the data complete at once; the transfer itself ends some frames later,
    // which Settle() waits for.
    EXPECT_TRUE(ls_->CompleteData());
    ASSERT_TRUE(Settle());
}

TEST_F(CloudSaveTest, ADownloadedAdsOffFlagTurnsTheAdsOff) {
    StartUp();
    gm_->Player().SetRemoveAds(true);
    gm_->SaveToCloud(nullptr);
    ASSERT_TRUE(Settle());
    runner_.reset();
    UseStore({});
    UseCloudFolder(folder_ / "cloud");
    Begin();
    StartUp();
    // The second device must start with ads on, otherwise the last check would prove nothing.
    ASSERT_FALSE(gm_->AdsMng()->IsRemoveAds());
    gm_->LoadFromCloud(nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(gm_->Player().RemoveAds());
    // The profile flag and the ads manager's own state are separate, and the download has to
    // update both.
    EXPECT_TRUE(gm_->AdsMng()->IsRemoveAds());
}

// SaveToLocalFile() refuses to write while a transfer is open, so shutting down must get past that
// refusal or the items gained since the last save would be lost.
TEST_F(CloudSaveTest, ShutDownDuringAWaitingTransferStillWritesTheFullSave) {
    StartUpEmptyHanded();
    ASSERT_TRUE(ls_->LoadFromCloud());  // never answered
    gm_->AddItemCount(ItemID::Item_ID_Check, 2);
    ShutDown();
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":1,"itemcount":2}])");
}

}  // namespace
