// The key/value cloud mirror: each profile setter mirrors its own key while the cloud-save setting
// is on, and a key that another device changed is applied and stored here.
#include <gtest/gtest.h>

#include "game/KeyString.h"
#include "game/PackedDateTime.h"
#include "game/SaveJson.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Each test changes the game and looks at the cloud, or sets cloud values and sends a notice. A
// notice names keys only; the game fetches the values itself, so they must be set before it is
// sent.
class CloudKeyValueTest : public SaveFixture {
protected:
    // The save's own keys (the desktop cloud store keeps its values in the same preference store).
    std::map<std::string, engine::PrefValue> SaveKeys() const {
        // Without the filter, a value a test puts into the cloud would look like a change to the
        // save. The result is a copy, so it can be held and compared after a notice.
        std::map<std::string, engine::PrefValue> v;
        for (const auto& [k, val] : store_->Values())
            if (!k.starts_with("cloudsync."))
                v[k] = val;
        return v;
    }
    // Another device changed these keys: the platform's notice reaches the cloud store object.
    void Notice(const std::string& keysJson) {
        // Goes by object and method name, as the platform's message does. The ASSERT fails if the
        // message finds no receiver, so a test that expects no change cannot pass merely because
        // nothing was delivered.
        ASSERT_TRUE(engine::SendMessageToObject("CloudSync", "OnValueChanged", keysJson));
    }
};

TEST_F(CloudKeyValueTest, ProfileSettersMirrorTheirOwnKey) {
    StartUp();
    gm_->Player().AddGold(25);
    gm_->Player().SetLevel(4);
    gm_->Player().SetRemoveAds(true);
    gm_->Player().TryRating();
    gm_->Player().Refused();
    EXPECT_EQ(Cloud().GetLong("player.gold"), 25);
    EXPECT_EQ(Cloud().GetLong("player.level"), 4);
    EXPECT_TRUE(Cloud().GetBool("player.removeads"));
    EXPECT_TRUE(Cloud().GetBool("player.rating"));
    EXPECT_EQ(Cloud().GetLong("player.refusecount"), 1);
    // The cloud gets one key for each field, while the local save holds the whole profile in one
    // text, including the two ads members that no setter here touched.
    EXPECT_EQ(Stored("player"),
              R"({"level":4,"gold":25,"removeads":true,"rating":true,"refusecount":1,"adscount":3,"adsregentime":0})");
}

TEST_F(CloudKeyValueTest, NothingIsMirroredWhileTheCloudSaveSettingIsOff) {
    Seed({{"settings", R"({"icloudsave":false})"}});
    StartUp();
    gm_->Player().AddGold(25);
    StageResultInfo r;
    r.stage_ = 1;
    r.score_ = 10;
    gm_->AddStageResult(r);
    // A key that was never written reads as 0, so the 25 added above did not reach the cloud.
    EXPECT_EQ(Cloud().GetLong("player.gold"), 0);
    EXPECT_FALSE(Cloud().GetString("stage.stagelist0"));
    // The setting stops the mirror alone; the gold is still saved locally.
    EXPECT_NE(Stored("player").value_or("").find(R"("gold":25)"), std::string::npos);
}

TEST_F(CloudKeyValueTest, PartialSavesMirrorTheirTexts) {
    StartUpEmptyHanded();
    StageResultInfo r;
    r.stage_ = 12;
    r.score_ = 33;
    r.starCount_ = 1;
    // The level is raised first so that stage 12 lies within it.
    gm_->Player().SetLevel(12);
    gm_->AddStageResult(r);
    gm_->AddItemCount(ItemID::Item_ID_Check, 2);
    gm_->SavePlayerAndItems();
    gm_->QuestMng().QuestClearCheckByStageResult(r);
    // The cloud key is the local key behind a prefix for its part: stage, item or quest. Stage 12
    // belongs to the second group, stagelist1.
    EXPECT_EQ(Cloud().GetString("stage.stagelist1"), R"([{"stage":12,"score":33,"stars":1}])");
    EXPECT_EQ(Cloud().GetString("item.itemlist"), R"([{"itemid":1,"itemcount":2}])");
    // The first result counts for both scores, so the best and the sum are each 33.
    EXPECT_EQ(Cloud().GetString("quest.quest"),
              R"({"highscore":33,"accumscore":33,"accumfindgem":0,"accumfindmine":0,"accumexplodemine":0})");
}

TEST_F(CloudKeyValueTest, EachProfileKeyIsReadIntoItsField) {
    StartUp();
    const std::int64_t regen = PackedDateTime::FromDateTime({2026, 5, 4, 9, 58, 0, 0}, DateKind::Local).ToBinary();
    // The four small numbers differ from each other, so a value read into the wrong field would
    // show.
    Cloud().SetLong("player.gold", 900);
    Cloud().SetLong("player.level", 7);
    Cloud().SetLong("player.refusecount", 2);
    Cloud().SetLong("player.adscount", 1);
    Cloud().SetBool("player.removeads", true);
    Cloud().SetBool("player.rating", true);
    Cloud().SetLong("player.adsregentime", regen);
    Notice(R"(["player.gold","player.level","player.refusecount","player.adscount","player.removeads",)"
           R"("player.rating","player.adsregentime"])");
    EXPECT_EQ(gm_->Player().Gold(), 900);
    EXPECT_EQ(gm_->Player().Level(), 7);
    EXPECT_EQ(gm_->Player().RefuseCount(), 2);
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 1);
    EXPECT_TRUE(gm_->Player().RemoveAds());
    EXPECT_TRUE(gm_->Player().Rating());
    EXPECT_EQ(gm_->Player().AdsRegenTime(), regen);
    // The stored text must equal the live profile, so the values were saved as well as applied.
    EXPECT_EQ(Stored("player"), SaveJson::Dump(gm_->Player().ToDictionary()));
    // A cloud false never turns the ads-off flag off.
    Cloud().SetBool("player.removeads", false);
    Notice(R"(["player.removeads"])");
    EXPECT_TRUE(gm_->Player().RemoveAds());
}

TEST_F(CloudKeyValueTest, AnUnknownPlayerKeyChangesNothingButStillSavesTheProfile) {
    StartUp();
    gm_->Player().AddGold(5);
    Cloud().SetLong("player.diamonds", 99);
    // Cloud values live in the same store, so the log of commits is cleared after the cloud is
    // set; what remains comes from the notice.
    store_->ClearCommits();
    const std::string before = *Stored("player");
    Notice(R"(["player.diamonds"])");
    EXPECT_EQ(Stored("player"), before);
    ASSERT_EQ(store_->Commits().size(), 1u);
    // The profile is written once and no other key goes with it, though its text is the same as
    // before.
    EXPECT_EQ(store_->Commits()[0], (std::set<std::string>{"player"}));
}

TEST_F(CloudKeyValueTest, AStageGroupChangeKeepsTheBetterRecordsAndStoresTheMergedGroup) {
    StartUp();
    // High enough for both stages of the group, 12 and 14.
    gm_->Player().SetLevel(15);
    StageResultInfo r;
    r.stage_ = 12;
    r.score_ = 500;
    r.starCount_ = 3;
    gm_->AddStageResult(r);
    // Stage 12 is worse here than the local 500 points and 3 stars, so the local record stays;
    // stage 14 is known only to the cloud and is added.
    Cloud().SetString("stage.stagelist1", R"([{"stage":12,"score":100,"stars":1},{"stage":14,"score":60,"stars":2}])");
    Notice(R"(["stage.stagelist1"])");
    Notice(R"(["stage.stagelist1"])");  // the same notice again changes nothing
    ASSERT_EQ(gm_->PlayerRecordList().size(), 2u);
    EXPECT_EQ(gm_->GetStageResult(12)->score_, 500);
    EXPECT_EQ(gm_->GetStageResult(14)->starCount_, 2);
    EXPECT_EQ(Stored("stagelist1"), R"([{"stage":12,"score":500,"stars":3},{"stage":14,"score":60,"stars":2}])");
}

TEST_F(CloudKeyValueTest, AnItemListChangeReplacesTheItemsAndIsStored) {
    StartUp();
    gm_->AddItemCount(ItemID::Item_ID_Check, 5);
    // Item 2 appears twice and its counts are summed, 1 + 2 = 3. Item 1 is absent, so its 5 drop
    // to 0, but the entry stays.
    Cloud().SetString("item.itemlist", R"([{"itemid":2,"itemcount":1},{"itemid":2,"itemcount":2}])");
    Notice(R"(["item.itemlist"])");
    // Sent again to show that the list replaces the counts: adding would give 6.
    Notice(R"(["item.itemlist"])");
    ASSERT_EQ(gm_->PlayerItemList().size(), 2u);
    EXPECT_EQ(gm_->PlayerItemList()[0], (ItemData{ItemID::Item_ID_Check, 0}));
    EXPECT_EQ(gm_->PlayerItemList()[1], (ItemData{ItemID::Item_ID_Explode, 3}));
    EXPECT_EQ(Stored("itemlist"), R"([{"itemid":1,"itemcount":0},{"itemid":2,"itemcount":3}])");
}

TEST_F(CloudKeyValueTest, AQuestChangeReplacesThePresentCountersAndIsStored) {
    StartUp();
    StageResultInfo r;
    r.score_ = 70;
    r.findMine_ = 4;
    gm_->QuestMng().QuestClearCheckByStageResult(r);
    // Only two counters are present. They replace the local 70 and 70, so the sum is 300 and not
    // 370, while the 4 mines found locally stay because the text does not mention them.
    Cloud().SetString("quest.quest", R"({"highscore":90,"accumscore":300})");
    Notice(R"(["quest.quest"])");
    EXPECT_EQ(gm_->QuestMng().HighScore(), 90);
    EXPECT_EQ(gm_->QuestMng().Accumulate().score_, 300);
    EXPECT_EQ(gm_->QuestMng().Accumulate().findMine_, 4);
    EXPECT_EQ(Stored("quest"),
              R"({"highscore":90,"accumscore":300,"accumfindgem":0,"accumfindmine":4,"accumexplodemine":0})");
}

TEST_F(CloudKeyValueTest, BadCloudTextsAndKeysChangeNothing) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"stage.stagelist0", "[{\"stage\":1"},
        {"stage.stagelist0", R"({"stage":1,"score":5})"},
        {"stage.stagelist0", ""},
        {"item.itemlist", "not json"},
        {"item.itemlist", R"({"itemid":1,"itemcount":9})"},
        {"quest.quest", "[1,2,3]"},
        {"quest.quest", "{\"highscore\":"},
        {"quest.quest", R"({"highscore":"9000"})"},
        {"stage.settings", R"([{"stage":1,"score":5,"stars":1}])"},  // merged, but no group to store it under
        {"accum.accoumdata", R"({"score":1})"},
    };
    StartUpEmptyHanded();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // The stage.settings case does merge a record into the game, so the list is emptied to
        // give each case the same start.
        gm_->PlayerRecordList().clear();
        Cloud().SetString(c.key, c.text);
        // Taken after the cloud text is set, so a difference can come only from the notice.
        const auto before = SaveKeys();
        Notice(std::string("[\"") + c.key + "\"]");
        EXPECT_EQ(SaveKeys(), before);
        // The part of the key after "stage." names the text to store under. Followed blindly,
        // stage.settings would write stage records over the settings.
        EXPECT_EQ(Stored("settings"), std::nullopt);
        EXPECT_TRUE(gm_->PlayerItemList().empty());
        EXPECT_EQ(gm_->QuestMng().HighScore(), 0);
    }
}

TEST_F(CloudKeyValueTest, ANoticeThatIsNoListOfKeysIsDropped) {
    StartUp();
    Cloud().SetLong("player.gold", 50);
    // Cleared after the cloud value is set, so the check at the end counts just what the notices
    // cause.
    store_->ClearCommits();
    // A bare key, an object, a list of numbers and a list that is never closed. Three of them
    // contain the real key, whose value of 50 must still not be applied.
    for (const char* notice : {"player.gold", R"({"player.gold":1})", R"([1,2])", "[\"player.gold\""}) {
        SCOPED_TRACE(notice);
        Notice(notice);
    }
    EXPECT_EQ(gm_->Player().Gold(), 0);
    EXPECT_TRUE(store_->Commits().empty());
}

}  // namespace
