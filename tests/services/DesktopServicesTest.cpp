/*
 * Checks the desktop cloud store, remote values and analytics together with the profile folder
 * they use. Cloud values are kept in PlayerPrefs under a "cloudsync." prefix, and remote values
 * are the defaults handed to Initialize, overlaid with an optional remote-config.json from the
 * profile folder. That file has to be written before Initialize runs. Most tests build the clients
 * directly; those that use the facades select the desktop kind first, since a facade takes its
 * client from the current selection.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "tests/support/TempFolder.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "services/api/CloudSync.h"
#include "services/api/FennelSDK.h"
#include "services/api/LogEvent.h"
#include "services/desktop/CloudSyncClient.h"
#include "services/desktop/FirebaseToolBridge.h"

using namespace larkspur::fennel;

namespace {

using fennel_test::Lines;

class DesktopServicesTest : public fennel_test::ServicesTest {
protected:
    // The kind of each default matters as well as its value: an override is accepted or ignored by
    // comparing its kind with the one given here.
    const common::Dictionary defaults{{"GameEndAdFreq", std::int32_t{3}},
                                      {"RewardAdAmount", std::int32_t{200}},
                                      {"ratio", 0.5},
                                      {"ShareUrl", std::string("https://deepfold.example/play")}};
    testsupport::TempFolder profile;
};

}  // namespace

TEST_F(DesktopServicesTest, CloudValuesSurviveAReloadOfTheStore) {
    engine::PlayerPrefs::UseStore(std::make_unique<engine::SqlitePrefsStore>(profile.Path()));
    {
        // The first client lives in a block of its own, so it is gone before the store is opened
        // again and cannot supply the values checked later.
        desktop::CloudSyncClient cloud;
        ASSERT_TRUE(cloud.Initialize());
        cloud.SetLong("player.gold", std::int64_t{1} << 40);
        cloud.SetBool("player.removeads", true);
        // 0.1 has no exact binary form, so a store that shortened it to a few digits would fail
        // the exact comparison below.
        cloud.SetDouble("ratio", 0.1);
        cloud.SetString("stage.stagelist0", R"([{"stage":1}])");
    }
    engine::PlayerPrefs::UseStore(std::make_unique<engine::SqlitePrefsStore>(profile.Path()));
    desktop::CloudSyncClient cloud;
    ASSERT_TRUE(cloud.Initialize());
    EXPECT_EQ(cloud.GetLong("player.gold"), std::int64_t{1} << 40);
    EXPECT_TRUE(cloud.GetBool("player.removeads"));
    EXPECT_EQ(cloud.GetDouble("ratio"), 0.1) << "a double comes back exactly";
    EXPECT_EQ(cloud.GetString("stage.stagelist0"), R"([{"stage":1}])");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("cloudsync.player.gold"));
}

// An absent key is normal and silent, while a key that holds another kind gives the same neutral
// value plus a warning. The failed read leaves the stored value as it was, which the last two
// checks show.
TEST_F(DesktopServicesTest, CloudGettersGiveNeutralValuesForAbsentKeysAndOtherKinds) {
    desktop::CloudSyncClient cloud;
    cloud.SetString("item.itemlist", "[]");
    cloud.SetBool("flag", false);
    engine::DebugLogCapture log;
    EXPECT_EQ(cloud.GetLong("absent"), 0);
    EXPECT_FALSE(cloud.GetBool("absent"));
    EXPECT_EQ(cloud.GetString("absent"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(cloud.GetLong("item.itemlist"), 0);
    EXPECT_EQ(cloud.GetString("flag"), std::nullopt);
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(cloud.GetString("item.itemlist"), "[]");
    EXPECT_FALSE(cloud.GetBool("flag"));
}

TEST_F(DesktopServicesTest, TheDesktopCloudStoreNeverReportsChanges) {
    api::UseServices(api::ServiceKind::Desktop, {.cloudDir = profile / "cloud", .profileDir = profile.Path()});
    api::CloudSync* cloud = api::CloudSync::Instance();
    cloud->Initialize();
    EXPECT_TRUE(cloud->Enabled());
    int notices = 0;
    cloud->ValueChangedEvent().Subscribe([&notices](const std::string&) { ++notices; });
    cloud->SetLong("player.gold", 5);
    cloud->SetString("quest.quest", "{}");
    // Several frames are run so that a notice sent late would be counted too, not just one raised
    // inside a setter.
    runner.RunFrames(5);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(cloud->GetLong("player.gold"), 5);
}

// A missing override file is the usual state and is silent, unlike an empty file, which counts as
// a bad one.
TEST_F(DesktopServicesTest, RemoteValuesAreTheDefaultsWithoutAnOverrideFile) {
    desktop::FirebaseToolBridge bridge(profile.Path());
    engine::DebugLogCapture log;
    bridge.Initialize(&defaults);
    EXPECT_EQ(bridge.Values(), defaults);
    EXPECT_EQ(bridge.GetRemoteConfigLong("GameEndAdFreq"), 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopServicesTest, TheOverrideFileChangesRemoteValuesWithoutABuild) {
    profile.Write("remote-config.json", R"({"GameEndAdFreq":1,"ratio":2,"ShareUrl":"https://test/","NewFlag":true})");
    desktop::FirebaseToolBridge bridge(profile.Path());
    bridge.Initialize(&defaults);
    EXPECT_EQ(bridge.GetRemoteConfigLong("GameEndAdFreq"), 1);
    EXPECT_EQ(bridge.GetRemoteConfigLong("RewardAdAmount"), 200) << "values not in the file keep their defaults";
    // The file holds the JSON integer 2 while the default is a double, so the value is widened.
    // The opposite case, a fraction for an integer default, is ignored.
    EXPECT_EQ(bridge.GetRemoteConfigDouble("ratio"), 2.0) << "a whole number may stand for a fraction";
    EXPECT_EQ(bridge.GetRemoteConfigString("ShareUrl"), "https://test/");
    EXPECT_TRUE(bridge.GetRemoteConfigBool("NewFlag")) << "a value without a default is taken too";
}

TEST_F(DesktopServicesTest, ABadOverrideFileIsIgnoredWithOneLine) {
    // The texts are a cut-off object, an array, an empty file and a bare string. The last is valid
    // JSON on its own, so parsing is not enough: the top level has to be an object.
    for (const char* text : {"{\"GameEndAdFreq\":1", "[1]", "", "\"GameEndAdFreq\""}) {
        SCOPED_TRACE(text);
        profile.Write("remote-config.json", text);
        desktop::FirebaseToolBridge bridge(profile.Path());
        engine::DebugLogCapture log;
        bridge.Initialize(&defaults);
        EXPECT_EQ(bridge.Values(), defaults);
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
    }
}

// The file is judged member by member, so bad ones do not spoil the rest. The five ignored are a
// text and a fraction for integers, a number for a text, an array for a fraction, and a null,
// which is refused even though DailyReward has no default. Just "x" is taken.
TEST_F(DesktopServicesTest, AnOverrideOfAnotherKindThanItsDefaultIsIgnored) {
    profile.Write("remote-config.json",
                  R"({"GameEndAdFreq":"1","RewardAdAmount":0.5,"ShareUrl":7,"ratio":[1],"DailyReward":null,"x":1})");
    desktop::FirebaseToolBridge bridge(profile.Path());
    engine::DebugLogCapture log;
    bridge.Initialize(&defaults);
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 5u) << "one line per member ignored";
    EXPECT_EQ(bridge.GetRemoteConfigLong("GameEndAdFreq"), 3);
    EXPECT_EQ(bridge.GetRemoteConfigLong("RewardAdAmount"), 200);
    EXPECT_EQ(bridge.GetRemoteConfigString("ShareUrl"), "https://deepfold.example/play");
    EXPECT_EQ(bridge.GetRemoteConfigDouble("ratio"), 0.5);
    EXPECT_EQ(bridge.GetRemoteConfigLong("x"), 1);
}

TEST_F(DesktopServicesTest, EventsReachTheEngineAnalyticsOncePerService) {
    api::UseServices(api::ServiceKind::Desktop, {.cloudDir = profile / "cloud", .profileDir = profile.Path()});
    api::FennelSDK::Initialize(true, std::nullopt);
    api::LogEvent("StageStar").Param("stage", 3).Param("star", std::uint8_t{2}).Send();

    // The int and the byte are both recorded as 64-bit integers. The desktop Firebase and Facebook
    // bridges record the event again under their own channels, after the engine's.
    const engine::Analytics::Params both{{"stage", std::int64_t{3}}, {"star", std::int64_t{2}}};
    EXPECT_EQ(Recorded(), (std::vector<engine::Analytics::Event>{
                              {"engine", "StageStar", both}, {"firebase", "StageStar", both}, {"facebook", "StageStar", both}}));
}
