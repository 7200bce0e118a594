/*
 * Tests the static facades and the service selection behind them. UseServices picks a kind, each
 * facade's Initialize then makes its client from that kind, and later calls are passed to that
 * client; before Initialize the facades do nothing and give neutral values. A new selection drops
 * the clients, so Initialize has to be called again. For the Android kind a recording native
 * bridge keeps every native call, and the tests find a service's calls through the instance of its
 * Java class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RecordingNativeBridge.h"
#include "ServicesFixture.h"
#include "tests/support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "services/android/FacebookToolBridge.h"
#include "services/android/FirebaseToolBridge.h"
#include "services/android/GameCenterClient.h"
#include "services/api/CloudSync.h"
#include "services/api/FacebookTool.h"
#include "services/api/FennelSDK.h"
#include "services/api/FirebaseTool.h"
#include "services/api/GameCenter.h"
#include "services/api/LogEvent.h"
#include "services/desktop/GameCenterClient.h"
#include "services/dummy/CloudSyncClient.h"
#include "services/dummy/FirebaseToolBridge.h"
#include "services/dummy/GameCenterClient.h"

using namespace larkspur::fennel;
using api::ServiceKind;
using android::NativeArg;
using android::NativeArgs;
using android::NativeHandle;
using android::NativeObject;
using android::NativeProxy;
using fennel_test::RecordingNativeBridge;
using Kind = fennel_test::NativeCall::Kind;

namespace {

using fennel_test::Lines;

class FacadesTest : public fennel_test::ServicesTest {
protected:
    // A failed ASSERT_TRUE leaves this helper but not the test that called it; the failure is
    // recorded and the test runs on.
    void UseAndroid() { ASSERT_TRUE(api::UseServices(ServiceKind::Android, {.nativeBridge = bridge})); }

    // The native methods called on the instance of a class, by name.
    std::vector<std::string> MethodsOn(std::string_view className) const {
        std::vector<std::string> names;
        for (const auto& c : bridge->CallsOn(bridge->InstanceOf(className)))
            names.push_back(c.name);
        return names;
    }

    // Ownership is shared with the selected services, so the test can go on reading the calls that
    // they record.
    std::shared_ptr<RecordingNativeBridge> bridge = std::make_shared<RecordingNativeBridge>();
};

}  // namespace

TEST_F(FacadesTest, FennelSdkStartsFirebaseThenFacebookThenGameCenterOnce) {
    UseAndroid();
    const common::Dictionary defaults{{"GameEndAdFreq", std::int32_t{3}}};
    api::FennelSDK::Initialize(true, defaults);

    // All three services use the same method name, so a call is matched by its target instance,
    // and the class names are gathered in the order in which the calls were made.
    std::vector<std::string> order;
    for (const auto& c : bridge->calls)
        if (c.kind == Kind::Call && c.name == "initialize")
            for (std::string_view cls : {android::FirebaseToolBridge::kClassName, android::FacebookToolBridge::kClassName,
                                         android::GameCenterClient::kClassName})
                if (c.target == bridge->InstanceOf(cls))
                    order.emplace_back(cls);
    EXPECT_EQ(order, (std::vector<std::string>{"com.larkspur.fennel.FirebaseTool", "com.larkspur.fennel.FacebookTool",
                                               "com.larkspur.fennel.GameCenter"}));
    const auto gcInit = bridge->CallsOn(bridge->InstanceOf(android::GameCenterClient::kClassName));
    ASSERT_EQ(gcInit.size(), 1u);
    EXPECT_EQ(gcInit[0].args.back(), NativeArg(true)) << "useSave reaches the native side";

    common::IGameCenterClient* first = api::GameCenter::Client();
    const std::size_t callsBefore = bridge->calls.size();
    // The arguments are the opposite of the first start, so a start that was carried out again
    // would show up as new native calls.
    api::FennelSDK::Initialize(false, std::nullopt);
    EXPECT_EQ(api::GameCenter::Client(), first) << "a second start keeps the first clients";
    EXPECT_EQ(bridge->calls.size(), callsBefore);
}

// Members that cannot be used are dropped one by one, each with a warning, so "list" and "none"
// give two. A text that is no JSON object is dropped whole with one warning, and the start goes on
// without defaults.
TEST_F(FacadesTest, FennelSdkReadsDefaultsFromAJsonObjectTextOnly) {
    struct Case {
        const char* text;
        // Empty when the whole text is rejected and no defaults are passed on.
        std::optional<common::Dictionary> expected;
        std::size_t warnings;
    };
    const Case cases[] = {
        {R"({"GameEndAdFreq":2,"ShareUrl":"u","ratio":0.5,"on":true})",
         common::Dictionary{{"GameEndAdFreq", std::int64_t{2}}, {"ShareUrl", std::string("u")}, {"ratio", 0.5}, {"on", true}},
         0},
        {R"({"GameEndAdFreq":2,"list":[1],"none":null})", common::Dictionary{{"GameEndAdFreq", std::int64_t{2}}}, 2},
        {"[1,2]", std::nullopt, 1},
        {"{not json", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Selecting again drops the clients of the pass before. Without it Initialize would keep
        // the first clients, and no defaults would be sent from the second case on.
        api::UseServices(ServiceKind::Android, {.nativeBridge = bridge});
        bridge->calls.clear();
        engine::DebugLogCapture log;
        const engine::Resources::TextAsset asset{"remote-defaults", c.text};
        api::FennelSDK::Initialize(true, &asset);
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), c.warnings);
        const auto calls = bridge->CallsOn(bridge->InstanceOf(android::FirebaseToolBridge::kClassName));
        ASSERT_EQ(calls.size(), 1u);
        // Missing defaults go to the native side as a String object with handle 0, which differs
        // from an empty JSON object.
        const NativeArg expected = c.expected ? NativeArg(c.expected->ToJson()) : NativeArg(NativeObject{0, "java.lang.String"});
        EXPECT_EQ(calls[0].args.at(1), expected);
    }
}

TEST_F(FacadesTest, FennelSdkWithoutAnAssetStartsWithoutDefaults) {
    // The cast picks the overload that takes a text asset, which has to accept a null pointer.
    api::FennelSDK::Initialize(true, static_cast<const engine::Resources::TextAsset*>(nullptr));
    auto* firebase = dynamic_cast<dummy::FirebaseToolBridge*>(api::FirebaseTool::Bridge());
    ASSERT_NE(firebase, nullptr);
    EXPECT_TRUE(firebase->Defaults().empty());
    EXPECT_NE(dynamic_cast<dummy::GameCenterClient*>(api::GameCenter::Client()), nullptr);
    EXPECT_NE(api::FacebookTool::Bridge(), nullptr);
}

// CloudSync differs from the other facades: its instance exists from the start, but it is not
// enabled and has no client. A value set in that state is lost, not kept for a later Initialize.
TEST_F(FacadesTest, FacadesBeforeInitializeDoNothingAndGiveNeutralValues) {
    EXPECT_EQ(api::GameCenter::Client(), nullptr);
    EXPECT_FALSE(api::GameCenter::IsActive());
    api::GameCenter::SubmitScore("board", 5);
    api::GameCenter::Save("Game Manager", "saveddata", "{}");
    EXPECT_EQ(api::FirebaseTool::GetRemoteConfigLong("GameEndAdFreq"), 0);
    EXPECT_EQ(api::FirebaseTool::GetRemoteConfigString("ShareUrl"), "");
    api::FacebookTool::LogEvent("e", nullptr);
    api::CloudSync* cloud = api::CloudSync::Instance();
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->Enabled());
    cloud->SetLong("player.gold", 5);
    EXPECT_EQ(cloud->GetLong("player.gold"), 0);
    EXPECT_EQ(cloud->GetString("player.gold"), std::nullopt);
}

TEST_F(FacadesTest, LogEventReachesTheThreeAnalyticsServicesOnceEachWithBothParameters) {
    UseAndroid();
    api::FennelSDK::Initialize(true, std::nullopt);
    // The start made native calls of its own; clearing them leaves just what the event causes.
    bridge->calls.clear();

    api::LogEvent("StageStar").Param("stage", 3).Param("star", std::uint8_t{2}).Send();

    const auto events = Recorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].channel, "engine");
    EXPECT_EQ(events[0].name, "StageStar");
    EXPECT_EQ(events[0].params, (engine::Analytics::Params{{"stage", std::int64_t{3}}, {"star", std::int64_t{2}}}));

    for (std::string_view cls : {android::FirebaseToolBridge::kClassName, android::FacebookToolBridge::kClassName}) {
        SCOPED_TRACE(std::string(cls));
        const auto calls = bridge->CallsOn(bridge->InstanceOf(cls));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, "logEvent");
        // The second argument of logEvent is a handle to a native bundle. The parameters are not
        // in the call itself but in the put calls made on that handle, so those are looked up
        // next.
        const NativeHandle bundle = std::get<NativeObject>(calls[0].args.at(1)).handle;
        const auto puts = bridge->CallsOn(bundle);
        ASSERT_EQ(puts.size(), 2u);
        EXPECT_EQ(puts[0].name, "putLong");
        EXPECT_EQ(puts[0].args, (NativeArgs{std::string("stage"), std::int64_t{3}}));
        // The engine's record above holds the same star count as a 64-bit integer; it turns into
        // text only on the way to the native bundle.
        EXPECT_EQ(puts[1].name, "putString") << "the star count is a byte, which goes as text";
        EXPECT_EQ(puts[1].args, (NativeArgs{std::string("star"), std::string("2")}));
    }
}

// The parameters do not exist until the first Param, so an event sent without any stays apart from
// one with an empty set. A repeated key replaces both value and kind: "a" goes from the integer 1
// to the fraction 2.5.
TEST_F(FacadesTest, LogEventMakesItsParametersOnTheFirstAndReplacesARepeatedKey) {
    api::LogEvent event("e");
    EXPECT_FALSE(event.Params().has_value());
    api::LogEvent& same = event.Param("a", 1).Param("b", std::string("x")).Param("a", 2.5);
    // Param gives back the same object, which lets calls be chained on a temporary as well as on a
    // named event.
    EXPECT_EQ(&same, &event);
    ASSERT_TRUE(event.Params().has_value());
    EXPECT_EQ(*event.Params(), (common::Dictionary{{"a", 2.5}, {"b", std::string("x")}}));

    api::LogEvent("bare").Send();
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_TRUE(Recorded()[0].params.empty());
}

// No service has been initialized here, so each shortcut leaves a single record, the engine's own.
// Engine analytics therefore work before FennelSDK starts.
TEST_F(FacadesTest, StandardEventShortcutsSendTheirNamesAndParameters) {
    api::LogEvent::CompletedTutorial("stage1");
    api::LogEvent::UnlockedAchievement("first clear");
    api::LogEvent::AchievedLevel(12);
    const auto events = Recorded();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "fb_mobile_tutorial_completion");
    EXPECT_EQ(events[0].params, (engine::Analytics::Params{{"fb_content_id", std::string("stage1")}}));
    EXPECT_EQ(events[1].name, "fb_mobile_achievement_unlocked");
    EXPECT_EQ(events[1].params, (engine::Analytics::Params{{"fb_description", std::string("first clear")}}));
    EXPECT_EQ(events[2].name, "fb_mobile_level_achieved");
    EXPECT_EQ(events[2].params, (engine::Analytics::Params{{"fb_level", std::int64_t{12}}}));
}

TEST_F(FacadesTest, CloudChangeNoticeDeliversEachKeyInOrderByMessage) {
    api::CloudSync* cloud = api::CloudSync::Instance();
    cloud->Initialize();
    std::vector<std::string> keys;
    cloud->ValueChangedEvent().Subscribe([&keys](const std::string& k) { keys.push_back("first " + k); });
    cloud->ValueChangedEvent().Subscribe([&keys](const std::string& k) { keys.push_back("second " + k); });

    // The notice is sent by object name, so this also proves that the instance sits on an object
    // named "CloudSync" and listens for OnValueChanged. The text is a JSON array of keys.
    ASSERT_TRUE(engine::SendMessageToObject("CloudSync", "OnValueChanged", R"(["player.gold","stage.stagelist0"])"));
    // Every handler hears one key, in the order of subscription, before the next key is delivered.
    EXPECT_EQ(keys, (std::vector<std::string>{"first player.gold", "second player.gold", "first stage.stagelist0",
                                              "second stage.stagelist0"}));
}

// A notice is delivered whole or not at all. In ["player.gold",2] the first entry is a good key,
// yet no handler hears it, so the full list has to be checked before the first delivery.
TEST_F(FacadesTest, ACloudNoticeThatIsNotAnArrayOfTextsIsNotDelivered) {
    api::CloudSync* cloud = api::CloudSync::Instance();
    int delivered = 0;
    cloud->ValueChangedEvent().Subscribe([&delivered](const std::string&) { ++delivered; });
    for (const char* notice : {R"({"player.gold":1})", R"(["player.gold",2])", "[null]", "player.gold", "", "[[\"a\"]]"}) {
        SCOPED_TRACE(notice);
        engine::DebugLogCapture log;
        cloud->OnValueChanged(notice);
        EXPECT_EQ(delivered, 0);
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
    }
    cloud->OnValueChanged("[]");
    EXPECT_EQ(delivered, 0) << "an empty list is a notice of nothing";
}

TEST_F(FacadesTest, AnUnsubscribedHandlerHearsNoMore) {
    api::CloudSync* cloud = api::CloudSync::Instance();
    int heard = 0;
    // The id from Subscribe is the only means used to remove a handler, so a subscriber that will
    // go away before CloudSync has to keep it.
    const auto id = cloud->ValueChangedEvent().Subscribe([&heard](const std::string&) { ++heard; });
    cloud->OnValueChanged(R"(["a"])");
    cloud->ValueChangedEvent().Unsubscribe(id);
    cloud->OnValueChanged(R"(["a"])");
    EXPECT_EQ(heard, 1);
}

// The placeholder client empties its store whenever it is initialized, so the gold value of 5
// surviving shows that the facade does not call the client a second time.
TEST_F(FacadesTest, CloudSyncInitializesOnceWithTheSelectedClient) {
    api::CloudSync* cloud = api::CloudSync::Instance();
    cloud->Initialize();
    EXPECT_TRUE(cloud->Enabled());
    common::ICloudSyncClient* first = cloud->Client();
    EXPECT_NE(dynamic_cast<dummy::CloudSyncClient*>(first), nullptr);
    cloud->SetLong("player.gold", 5);
    cloud->Initialize();
    EXPECT_EQ(cloud->Client(), first);
    EXPECT_EQ(cloud->GetLong("player.gold"), 5) << "a second Initialize keeps the stored values";

    UseAndroid();
    EXPECT_EQ(cloud->Client(), nullptr) << "a new selection drops the client";
    // A client is made for Android too, but it does not come up enabled, so code that syncs has to
    // ask Enabled after Initialize.
    cloud->Initialize();
    EXPECT_FALSE(cloud->Enabled()) << "the Android store is off";
}

TEST_F(FacadesTest, SelectingServicesByName) {
    // Names are matched exactly: "Desktop" with a capital is unknown, as is an empty name. For a
    // known kind the name must also come back unchanged from ServiceKindName.
    const std::pair<const char*, std::optional<ServiceKind>> cases[] = {
        {"dummy", ServiceKind::Dummy}, {"desktop", ServiceKind::Desktop}, {"android", ServiceKind::Android},
        {"Desktop", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(api::ServiceKindFromName(name), kind);
        if (kind) {
            EXPECT_EQ(api::ServiceKindName(*kind), name);
        }
    }
}

// UseServices returns false and logs an error, yet it leaves a working selection behind. A caller
// that ignores the result gets placeholders and no crash.
TEST_F(FacadesTest, AndroidWithoutANativeBridgeFallsBackToThePlaceholders) {
    engine::DebugLogCapture log;
    EXPECT_FALSE(api::UseServices(ServiceKind::Android));
    EXPECT_EQ(api::Services::Kind(), ServiceKind::Dummy);
    EXPECT_EQ(Lines(log, engine::LogLevel::Error).size(), 1u);
    api::GameCenter::Initialize(true);
    EXPECT_NE(dynamic_cast<dummy::GameCenterClient*>(api::GameCenter::Client()), nullptr);
}

TEST_F(FacadesTest, ANewSelectionTakesEffectAtTheNextInitialize) {
    testsupport::TempFolder dir;
    api::GameCenter::Initialize(true);
    EXPECT_NE(dynamic_cast<dummy::GameCenterClient*>(api::GameCenter::Client()), nullptr);

    ASSERT_TRUE(api::UseServices(ServiceKind::Desktop, {.cloudDir = dir / "shared", .profileDir = dir / "p1"}));
    // Between a selection and the next Initialize there is no client at all, so the old one is not
    // used by mistake with the new settings.
    EXPECT_EQ(api::GameCenter::Client(), nullptr);
    api::GameCenter::Initialize(true);
    auto* desktop = dynamic_cast<desktop::GameCenterClient*>(api::GameCenter::Client());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->Cloud().Path(), dir / "shared");
    EXPECT_TRUE(api::GameCenter::IsActive());
}

// An explicit cloud folder wins. Without one it is made from the profile folder, and without that
// from the persistent data path: "/data/alice" gives "/data/cloud", so profiles under one parent
// share a cloud folder.
TEST_F(FacadesTest, TheCloudFolderDefaultsToOneBesideTheProfile) {
    api::UseServices(ServiceKind::Desktop, {.profileDir = "/home/p/.deepfold/profile"});
    EXPECT_EQ(api::Services::CloudDir(), std::filesystem::path("/home/p/.deepfold/cloud"));
    // Set before the selection below, which names no folders and so falls back to this path.
    engine::Application::SetPersistentDataPath("/data/alice");
    api::UseServices(ServiceKind::Desktop);
    EXPECT_EQ(api::Services::ProfileDir(), std::filesystem::path("/data/alice")) << "the profile folder in use";
    EXPECT_EQ(api::Services::CloudDir(), std::filesystem::path("/data/cloud"));
    // Had the cloud folder been left out here, "/data/bob" would have given "/data/cloud" again.
    api::UseServices(ServiceKind::Desktop, {.cloudDir = "/mnt/shared", .profileDir = "/data/bob"});
    EXPECT_EQ(api::Services::CloudDir(), std::filesystem::path("/mnt/shared"));
}
