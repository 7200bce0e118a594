/*
 * Checks how a FirebaseConfig fills its fields from three sources: the values in its header, the
 * remoteConfig object of settings.json, and the remote values of the chosen services. Init loads
 * the file over the header's values and hands the result to the services as defaults;
 * ReadFromFirebase then asks for the values back and overwrites the fields. Tests therefore write
 * settings.json first, choose the services next where they need particular ones, and call Init
 * before ReadFromFirebase. Warnings are counted through a log capture opened just before the step
 * under test.
 */
#include <gtest/gtest.h>

#include "RecordingNativeBridge.h"
#include "ServicesFixture.h"
#include "tests/support/TempFolder.h"
#include "services/FirebaseConfig.h"
#include "services/android/FirebaseToolBridge.h"

using namespace larkspur::fennel;

namespace {

using fennel_test::Lines;

// Settings whose every value differs from the header's, so a test can tell where a value came from.
constexpr const char* kSettings = R"({"secureStorage":{"key":"k","iv":"v"},"remoteConfig":{
  "RewardAdAmount":150,"GameEndAdFreq":4,"DailyReward":75,
  "Android_BasicBanner":"ab","Android_BasicCoverad":"ac","Android_Rewardad":"ar",
  "iOS_BasicBanner":"ib","iOS_BasicCoverad":"ic","iOS_Rewardad":"ir",
  "ShareUrl":"https://share/","PromotionButton":"[]",
  "DeveloperPageGoogle":"https://google/dev","DeveloperPageApple":"https://apple/dev"}})";

// The fixture gives each test an empty data folder as its resources, so settings.json is absent
// until the test writes it.
class FirebaseConfigTest : public fennel_test::ServicesTest {
protected:
    // Members are built before this body runs, so data already has its path here although it is
    // declared further down.
    FirebaseConfigTest() { engine::Resources::SetDataFolder(data.Path()); }

    // Expects the values of kSettings, plus two fields it has no key for. Two names differ between
    // file and class: the keys DeveloperPageGoogle and DeveloperPageApple fill DevPageGoogle and
    // DevPageApple. EXPECT rather than ASSERT lets one run report all the fields that differ.
    static void ExpectBuiltIns(const FirebaseConfig& c) {
        EXPECT_EQ(c.RewardAdAmount, 150);
        EXPECT_EQ(c.GameEndAdFreq, 4);
        EXPECT_EQ(c.DailyReward, 75);
        EXPECT_EQ(c.Android_BasicBanner, "ab");
        EXPECT_EQ(c.Android_BasicCoverad, "ac");
        EXPECT_EQ(c.Android_Rewardad, "ar");
        EXPECT_EQ(c.iOS_BasicBanner, "ib");
        EXPECT_EQ(c.iOS_BasicCoverad, "ic");
        EXPECT_EQ(c.iOS_Rewardad, "ir");
        EXPECT_EQ(c.ShareUrl, "https://share/");
        EXPECT_EQ(c.PromotionButton, "[]");
        EXPECT_EQ(c.DevPageGoogle, "https://google/dev");
        EXPECT_EQ(c.DevPageApple, "https://apple/dev");
        // kSettings has no key for these two, so they must still hold the header's values after a
        // load or a read.
        EXPECT_EQ(c.Editor_Rewardad, "unused");
        EXPECT_EQ(c.Etc_Rewardad, "unexpected_platform");
    }

    testsupport::TempFolder data;
    testsupport::TempFolder profile;
};

}  // namespace

TEST_F(FirebaseConfigTest, WithThePlaceholdersEveryFieldEndsAtItsBuiltInValue) {
    data.Write("settings.json", kSettings);
    FirebaseConfig config;
    config.Init();
    ExpectBuiltIns(config);
    // Both fields are spoiled by hand so that the read has something to restore; without this, a
    // ReadFromFirebase that did nothing would pass as well.
    config.GameEndAdFreq = 99;
    config.ShareUrl = "changed";
    config.ReadFromFirebase();
    ExpectBuiltIns(config);
}

TEST_F(FirebaseConfigTest, TheDefaultsGoInTheirOrderAsInts32ThenTexts) {
    data.Write("settings.json", kSettings);
    auto bridge = std::make_shared<fennel_test::RecordingNativeBridge>();
    ASSERT_TRUE(api::UseServices(api::ServiceKind::Android, {.nativeBridge = bridge}));
    FirebaseConfig config;
    config.Init();

    const auto calls = bridge->CallsOn(bridge->InstanceOf(android::FirebaseToolBridge::kClassName));
    // All defaults travel in a single call, not one call per key.
    ASSERT_EQ(calls.size(), 1u);
    // The argument at index 1 is the JSON text, compared as a whole string. That pins the order of
    // the keys and the kind of the values: 150 must stand without quotes, "ab" with them.
    EXPECT_EQ(calls[0].args.at(1),
              android::NativeArg(std::string(
                  R"({"RewardAdAmount":150,"GameEndAdFreq":4,"DailyReward":75,"Android_BasicBanner":"ab",)"
                  R"("Android_BasicCoverad":"ac","Android_Rewardad":"ar","iOS_BasicBanner":"ib","iOS_BasicCoverad":"ic",)"
                  R"("iOS_Rewardad":"ir","ShareUrl":"https://share/","PromotionButton":"[]",)"
                  R"("DeveloperPageGoogle":"https://google/dev","DeveloperPageApple":"https://apple/dev"})")));
    const common::Dictionary defaults = config.DefaultsDictionary();
    ASSERT_EQ(defaults.size(), 13u);
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        SCOPED_TRACE(defaults.Entries()[i].first);
        // Entries 0 to 2 are the numbers and 3 to 12 the texts. The check is for exactly
        // std::int32_t, so a number stored as 64 bits would fail here.
        EXPECT_EQ(std::holds_alternative<std::int32_t>(defaults.Entries()[i].second), i < 3);
        EXPECT_EQ(std::holds_alternative<std::string>(defaults.Entries()[i].second), i >= 3);
    }
}

TEST_F(FirebaseConfigTest, ReadingBackTakesIntsByLongInTheirRangeAndTextsByString) {
    data.Write("settings.json", kSettings);
    auto bridge = std::make_shared<fennel_test::RecordingNativeBridge>();
    ASSERT_TRUE(api::UseServices(api::ServiceKind::Android, {.nativeBridge = bridge}));
    // This is 4294967297, whose low 32 bits are 1. A plain narrowing would give the believable
    // frequency 1, so the expected 1000 tells clamping from cutting off.
    bridge->longs["getRemoteConfigLong/GameEndAdFreq"] = (std::int64_t{1} << 32) + 1;
    bridge->longs["getRemoteConfigLong/RewardAdAmount"] = 300;
    bridge->longs["getRemoteConfigLong/DailyReward"] = -5;
    bridge->strings["getRemoteConfigString/DeveloperPageGoogle"] = "https://remote/dev";
    FirebaseConfig config;
    config.Init();
    // Drops the call that Init made with the defaults, so that the list compared below holds only
    // the reads.
    bridge->calls.clear();
    engine::DebugLogCapture log;
    config.ReadFromFirebase();

    EXPECT_EQ(config.GameEndAdFreq, 1000) << "past the top: the top, not the low 32 bits";
    EXPECT_EQ(config.RewardAdAmount, 300);
    EXPECT_EQ(config.DailyReward, 0) << "a negative payment is none";
    // The two are GameEndAdFreq and DailyReward. The 300 is within range and gives no line, nor do
    // the texts the bridge was given no value for.
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 2u) << "one line per value taken into range";
    EXPECT_EQ(config.DevPageGoogle, "https://remote/dev");
    EXPECT_EQ(config.Editor_BasicBanner, "unused") << "fields without a remote key stay";
    std::vector<std::string> asked;
    // The first argument of these calls is the remote key. Joined with the method's name it shows
    // both what was asked and by which type.
    for (const auto& c : bridge->CallsOn(bridge->InstanceOf(android::FirebaseToolBridge::kClassName)))
        asked.push_back(c.name + " " + std::get<std::string>(c.args.at(0)));
    // The keys are asked in the order in which the defaults were sent, numbers first, so a new
    // field has to be added at the same place in both lists.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "getRemoteConfigLong RewardAdAmount", "getRemoteConfigLong GameEndAdFreq",
                         "getRemoteConfigLong DailyReward", "getRemoteConfigString Android_BasicBanner",
                         "getRemoteConfigString Android_BasicCoverad", "getRemoteConfigString Android_Rewardad",
                         "getRemoteConfigString iOS_BasicBanner", "getRemoteConfigString iOS_BasicCoverad",
                         "getRemoteConfigString iOS_Rewardad", "getRemoteConfigString ShareUrl",
                         "getRemoteConfigString PromotionButton", "getRemoteConfigString DeveloperPageGoogle",
                         "getRemoteConfigString DeveloperPageApple"}));
}

TEST_F(FirebaseConfigTest, AMissingOrBadSettingsFileKeepsTheHeaderValuesWithOneLine) {
    // Four ways to have no usable values: no file, text that is not JSON, an object without
    // remoteConfig, and a remoteConfig that is an array instead of an object.
    const char* cases[] = {nullptr, "{not json", R"({"secureStorage":{}})", R"({"remoteConfig":[1]})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text ? text : "no file");
        // Clears what the previous round wrote. Removing a file that is not there returns false
        // and does not throw, so the first round passes too.
        std::filesystem::remove(data / "settings.json");
        if (text)
            data.Write("settings.json", text);
        FirebaseConfig config;
        engine::DebugLogCapture log;
        EXPECT_FALSE(config.LoadBuiltInValues());
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
        // Never loaded, so it holds the header's values to compare with; the expectations follow
        // when a header value changes, except for the 3 written out below.
        const FirebaseConfig header;
        EXPECT_EQ(config.RewardAdAmount, header.RewardAdAmount);
        EXPECT_EQ(config.GameEndAdFreq, 3);
        EXPECT_EQ(config.ShareUrl, header.ShareUrl);
    }
}

TEST_F(FirebaseConfigTest, AMemberOfTheWrongKindKeepsItsFieldAndOneOutOfRangeIsClampedEachWithOneLine) {
    // The large number is 2^64 - 1. Read as a signed 64-bit value it would turn into -1 and be
    // clamped to 0, so the 1000 expected below shows that it is treated as too large, not as
    // negative.
    data.Write("settings.json",
               R"({"remoteConfig":{"RewardAdAmount":"many","GameEndAdFreq":18446744073709551615,"DailyReward":-10,"ShareUrl":1}})");
    FirebaseConfig config;
    engine::DebugLogCapture log;
    // Bad members do not make the load fail; it returns true as long as the remoteConfig object
    // itself can be read.
    EXPECT_TRUE(config.LoadBuiltInValues());
    // One line for each of the four members given. Keys that are absent, such as DailyReward's
    // neighbour Android_BasicBanner, add none.
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 4u);
    EXPECT_EQ(config.RewardAdAmount, 200);
    EXPECT_EQ(config.GameEndAdFreq, 1000) << "beyond 64 bits is past the top";
    EXPECT_EQ(config.DailyReward, 0);
    EXPECT_EQ(config.ShareUrl, "");
}

TEST_F(FirebaseConfigTest, TheShippedSettingsGiveEveryValue) {
    // Replaces the empty folder set by the fixture with the data folder of the source tree, so
    // this test fails when the real settings.json loses a value or gets one of the wrong kind.
    engine::Resources::SetDataFolder(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data");
    FirebaseConfig config;
    engine::DebugLogCapture log;
    config.Init();
    config.ReadFromFirebase();
    // Not one line at any level is allowed, so a clamped or mistyped number in the shipped file
    // shows up here.
    EXPECT_TRUE(log.Lines().empty());
    for (const std::string* text : {&config.Android_BasicBanner, &config.Android_BasicCoverad, &config.Android_Rewardad,
                                    &config.ShareUrl, &config.DevPageGoogle, &config.DevPageApple})
        EXPECT_FALSE(text->empty());
    EXPECT_GT(config.GameEndAdFreq, 0);
}

TEST_F(FirebaseConfigTest, ARemoteGameEndAdFreqFromTheProfileOverridesTheBuiltIn) {
    data.Write("settings.json", kSettings);
    // The file overrides a single key; the others must come back as the defaults that Init sent.
    profile.Write("remote-config.json", R"({"GameEndAdFreq":1})");
    api::UseServices(api::ServiceKind::Desktop, {.cloudDir = profile / "cloud", .profileDir = profile.Path()});
    FirebaseConfig config;
    config.Init();
    EXPECT_EQ(config.GameEndAdFreq, 4) << "the built-in value until read back";
    config.ReadFromFirebase();
    EXPECT_EQ(config.GameEndAdFreq, 1);
    EXPECT_EQ(config.RewardAdAmount, 150);
    EXPECT_EQ(config.ShareUrl, "https://share/");
}
