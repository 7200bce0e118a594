/*
 * Runs the Android service bridges against a fake native bridge that records each call with its
 * target, name, arguments and resulting handle. A bridge class finds its Java class, fetches the
 * instance through getInstance and forwards its methods to that instance, while dictionaries
 * travel as a native Bundle or as JSON text. The tests read the recorded calls back by position or
 * by target, and check the handles still held to prove that each temporary one is released. Calls
 * made by constructors land in the same record, so tests that count by position clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordingNativeBridge.h"
#include "ServicesFixture.h"
#include "engine/platform/Application.h"
#include "services/android/Bundle.h"
#include "services/android/FacebookToolBridge.h"
#include "services/android/FirebaseToolBridge.h"
#include "services/android/GameCenterClient.h"

using namespace larkspur::fennel;
using fennel_test::NativeCall;
using android::NativeArg;
using android::NativeArgs;
using android::NativeHandle;
using android::NativeObject;
using android::NativeProxy;
using fennel_test::RecordingNativeBridge;
using Kind = fennel_test::NativeCall::Kind;

namespace {

using fennel_test::Lines;

// A null handle that still carries its Java type, which is how an absent String argument is
// expected to be passed.
NativeObject NullText() { return {android::kNoHandle, "java.lang.String"}; }

class AndroidBridgesTest : public fennel_test::ServicesTest {
protected:
    std::shared_ptr<RecordingNativeBridge> bridge = std::make_shared<RecordingNativeBridge>();
};

}  // namespace

// Getting an instance takes three calls in a fixed order: find the class, call its static
// getInstance, release the class handle. The instance handle then lives as long as the bridge
// object.
TEST_F(AndroidBridgesTest, EachConstructorGetsItsInstanceOnceAndReleasesTheClass) {
    struct Case {
        const char* className;
        // The shared_ptr<void> hides the concrete type but still runs the right destructor, so one
        // loop can cover all three classes.
        std::function<std::shared_ptr<void>(std::shared_ptr<android::NativeBridge>)> make;
    };
    const Case cases[] = {
        {"com.larkspur.fennel.FirebaseTool", [](auto b) { return std::make_shared<android::FirebaseToolBridge>(b); }},
        {"com.larkspur.fennel.FacebookTool", [](auto b) { return std::make_shared<android::FacebookToolBridge>(b); }},
        {"com.larkspur.fennel.GameCenter", [](auto b) { return std::make_shared<android::GameCenterClient>(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // A new fake for each case, because the call positions and the held handles are checked
        // from an empty start.
        auto fake = std::make_shared<RecordingNativeBridge>();
        {
            // The inner scope ends the life of the bridge object, so that the release of its
            // instance can be checked after it.
            auto made = c.make(fake);
            ASSERT_EQ(fake->calls.size(), 3u);
            EXPECT_EQ(fake->calls[0].kind, Kind::FindClass);
            EXPECT_EQ(fake->calls[0].name, c.className);
            const NativeHandle cls = fake->calls[0].result;
            EXPECT_EQ(fake->calls[1].kind, Kind::CallStatic);
            EXPECT_EQ(fake->calls[1].target, cls);
            EXPECT_EQ(fake->calls[1].name, "getInstance");
            EXPECT_EQ(fake->calls[1].returns, c.className);
            EXPECT_TRUE(fake->calls[1].args.empty());
            EXPECT_EQ(fake->calls[2].kind, Kind::Release);
            EXPECT_EQ(fake->calls[2].target, cls);
            ASSERT_EQ(fake->held.size(), 1u) << "only the instance is kept";
            EXPECT_EQ(fake->held.begin()->first, fake->InstanceOf(c.className));
        }
        EXPECT_TRUE(fake->held.empty()) << "the instance is released with its bridge";
        // Stays at zero unless a handle is released twice or was never given out.
        EXPECT_EQ(fake->releasesOfUnknown, 0);
    }
}

TEST_F(AndroidBridgesTest, BundleTakesEachKindOfValueByItsPutMethod) {
    struct Case {
        common::Value value;
        const char* method;
        NativeArg expected;
    };
    // Signed integers widen to putLong and floating values to putDouble; the rest go as text, so
    // true becomes "true" and the unsigned byte 2 becomes "2". The shift by 40 would lose its
    // value in 32 bits, and 0.5f equals 0.5 exactly, so the comparison needs no tolerance.
    const Case cases[] = {
        {std::int32_t{5}, "putLong", std::int64_t{5}},
        {std::int64_t{1} << 40, "putLong", std::int64_t{1} << 40},
        {0.5f, "putDouble", 0.5},
        {0.25, "putDouble", 0.25},
        {true, "putString", std::string("true")},
        {std::string("gem"), "putString", std::string("gem")},
        {std::uint8_t{2}, "putString", std::string("2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + (" " + common::ValueText(c.value)));
        RecordingNativeBridge fake;
        const common::Dictionary dict{{"k", c.value}};
        // The dictionary goes in by pointer, since a null one is also accepted and gives an empty
        // bundle.
        const NativeHandle bundle = android::Bundle::FromDictionary(fake, &dict);
        ASSERT_EQ(fake.calls.size(), 2u);
        EXPECT_EQ(fake.calls[0].kind, Kind::NewObject);
        EXPECT_EQ(fake.calls[0].name, "android.os.Bundle");
        EXPECT_EQ(fake.calls[0].result, bundle);
        EXPECT_EQ(fake.calls[1].target, bundle);
        EXPECT_EQ(fake.calls[1].name, c.method);
        EXPECT_EQ(fake.calls[1].args, (NativeArgs{std::string("k"), c.expected}));
    }
}

TEST_F(AndroidBridgesTest, BundleOfNoDictionaryIsEmptyAndEntriesKeepTheirOrder) {
    RecordingNativeBridge fake;
    android::Bundle::FromDictionary(fake, nullptr);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].kind, Kind::NewObject);

    fake.calls.clear();
    const common::Dictionary event{{"count", std::int32_t{1}}, {"ratio", 1.5f}, {"name", std::string("x")}};
    const NativeHandle bundle = android::Bundle::FromDictionary(fake, &event);
    // Selecting by target leaves out the creation of the bundle, so the three puts start at index
    // 0, in the order of the dictionary's entries.
    const auto puts = fake.CallsOn(bundle);
    ASSERT_EQ(puts.size(), 3u) << "one put per parameter";
    EXPECT_EQ(puts[0].name, "putLong");
    EXPECT_EQ(puts[1].name, "putDouble");
    EXPECT_EQ(puts[2].name, "putString");
}

TEST_F(AndroidBridgesTest, FirebaseForwardsInitializeWithTheDefaultsAsJsonOrNull) {
    android::FirebaseToolBridge firebase(bridge);
    const NativeHandle tool = bridge->InstanceOf(android::FirebaseToolBridge::kClassName);
    // Read from the build instead of written as a constant, so the expectation holds for
    // development and release builds alike.
    const bool dev = engine::Application::IsDevelopmentBuild();

    firebase.Initialize(nullptr);
    const common::Dictionary defaults{{"GameEndAdFreq", std::int32_t{3}}, {"ShareUrl", std::string("https://x")}};
    firebase.Initialize(&defaults);

    const auto calls = bridge->CallsOn(tool);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "initialize");
    // Without defaults the second argument is a typed null, not the text of an empty JSON object.
    EXPECT_EQ(calls[0].args, (NativeArgs{dev, NullText()}));
    // The JSON keeps the order of the entries and leaves numbers unquoted: 3 stays 3, while the
    // URL becomes a quoted string.
    EXPECT_EQ(calls[1].args, (NativeArgs{dev, std::string(R"({"GameEndAdFreq":3,"ShareUrl":"https://x"})")}));
}

TEST_F(AndroidBridgesTest, FirebaseGettersCallTheirNativeMethodsAndPassTheAnswerOn) {
    android::FirebaseToolBridge firebase(bridge);
    const NativeHandle tool = bridge->InstanceOf(android::FirebaseToolBridge::kClassName);
    // The fake looks up its answers by method name and key joined with a slash. A key with no
    // entry, such as "absent" below, gets the null text.
    bridge->bools["getRemoteConfigBoolean/flag"] = true;
    bridge->longs["getRemoteConfigLong/GameEndAdFreq"] = 7;
    bridge->doubles["getRemoteConfigDouble/ratio"] = 0.75;
    bridge->strings["getRemoteConfigString/ShareUrl"] = "https://y";

    EXPECT_TRUE(firebase.GetRemoteConfigBool("flag"));
    EXPECT_EQ(firebase.GetRemoteConfigLong("GameEndAdFreq"), 7);
    EXPECT_EQ(firebase.GetRemoteConfigDouble("ratio"), 0.75);
    EXPECT_EQ(firebase.GetRemoteConfigString("ShareUrl"), "https://y");
    EXPECT_EQ(firebase.GetRemoteConfigString("absent"), "") << "a null text reads as empty";

    const auto calls = bridge->CallsOn(tool);
    // The second name is the return type asked of the native side. The string getter appears twice
    // because the missing key is still asked for natively; the empty result is made from the
    // answer afterwards.
    const std::pair<const char*, const char*> expected[] = {{"getRemoteConfigBoolean", "bool"},
                                                            {"getRemoteConfigLong", "long"},
                                                            {"getRemoteConfigDouble", "double"},
                                                            {"getRemoteConfigString", "String"},
                                                            {"getRemoteConfigString", "String"}};
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(calls[i].name, expected[i].first);
        EXPECT_EQ(calls[i].returns, expected[i].second);
        ASSERT_EQ(calls[i].args.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<std::string>(calls[i].args[0]));
    }
}

TEST_F(AndroidBridgesTest, LogEventPassesAFreshBundleAndReleasesIt) {
    android::FirebaseToolBridge firebase(bridge);
    android::FacebookToolBridge facebook(bridge);
    const common::Dictionary param{{"stage", std::int32_t{3}}};
    // Both tools must produce the same sequence, so the loop swaps just the class name and the
    // call that sends the event.
    for (const auto& [className, send] :
         {std::pair<std::string_view, std::function<void()>>{android::FirebaseToolBridge::kClassName,
                                                             [&] { firebase.LogEvent("StageStar", &param); }},
          {android::FacebookToolBridge::kClassName, [&] { facebook.LogEvent("StageStar", &param); }}}) {
        SCOPED_TRACE(std::string(className));
        // Drops the constructor calls, or those of the previous tool, so that the indices below
        // start with the new bundle.
        bridge->calls.clear();
        send();
        // The four calls are: create the bundle, put "stage", send the event, release the bundle.
        // The release has to come last, as logEvent still uses the handle.
        ASSERT_EQ(bridge->calls.size(), 4u);
        const NativeHandle bundle = bridge->calls[0].result;
        EXPECT_EQ(bridge->calls[0].name, "android.os.Bundle");
        EXPECT_EQ(bridge->calls[1].name, "putLong");
        EXPECT_EQ(bridge->calls[2].target, bridge->InstanceOf(className));
        EXPECT_EQ(bridge->calls[2].name, "logEvent");
        EXPECT_EQ(bridge->calls[2].args,
                  (NativeArgs{std::string("StageStar"), NativeObject{bundle, "android.os.Bundle"}}));
        EXPECT_EQ(bridge->calls[3].kind, Kind::Release);
        EXPECT_EQ(bridge->calls[3].target, bundle);
    }
    // One instance for each tool; a third entry would mean that a bundle had leaked.
    EXPECT_EQ(bridge->held.size(), 2u) << "only the two instances are still held";
}

TEST_F(AndroidBridgesTest, FacebookInitializeTakesNoArguments) {
    android::FacebookToolBridge facebook(bridge);
    facebook.Initialize();
    const auto calls = bridge->CallsOn(bridge->InstanceOf(android::FacebookToolBridge::kClassName));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "initialize");
    EXPECT_TRUE(calls[0].args.empty());
}

TEST_F(AndroidBridgesTest, GameCenterInitializePassesTheActivityItselfAndUseSave) {
    auto client = std::make_unique<android::GameCenterClient>(bridge);
    // Leaves the three constructor calls out, so index 0 is the request for the current activity.
    bridge->calls.clear();
    client->Initialize(true);

    ASSERT_EQ(bridge->calls.size(), 3u);
    EXPECT_EQ(bridge->calls[0].kind, Kind::CurrentActivity);
    const NativeHandle activity = bridge->calls[0].result;
    const NativeCall& init = bridge->calls[1];
    EXPECT_EQ(init.target, bridge->InstanceOf(android::GameCenterClient::kClassName));
    EXPECT_EQ(init.name, "initialize");
    EXPECT_EQ(init.returns, "bool");
    // The client passes itself as the listener. The cast to NativeProxy makes the compared pointer
    // the base class one, which is the type the argument list holds.
    EXPECT_EQ(init.args, (NativeArgs{NativeObject{activity, "android.app.Activity"},
                                     static_cast<NativeProxy*>(client.get()), true}));
    EXPECT_EQ(static_cast<NativeProxy*>(client.get())->InterfaceName(), "com.larkspur.fennel.GameCenterListener");
    // The activity handle is temporary like a bundle: borrowed for the one call and released right
    // after it.
    EXPECT_EQ(bridge->calls[2].kind, Kind::Release);
    EXPECT_EQ(bridge->calls[2].target, activity);

    // Destroying the client has to undo two things, the listener registered by Initialize and the
    // instance handle taken by the constructor. A listener left attached would point at a dead
    // object.
    client.reset();
    EXPECT_TRUE(bridge->proxies.empty()) << "the listener is detached before it goes";
    EXPECT_TRUE(bridge->held.empty());
}

TEST_F(AndroidBridgesTest, GameCenterForwardsEveryOperationWithItsArgumentsInOrder) {
    android::GameCenterClient client(bridge);
    const NativeHandle gc = bridge->InstanceOf(android::GameCenterClient::kClassName);
    client.ShowAchievements();
    client.AchievementUnlock("a1");
    client.AchievementIncrement("a2", 2, 10);
    client.AchievementSteps("a3", 4, 8);
    client.ShowAllLeaderboards();
    client.ShowLeaderboard("board");
    // The score 1 << 33 does not fit in 32 bits, so a narrowing on the way would show up in the
    // comparison.
    client.SubmitScore("board", std::int64_t{1} << 33);
    client.Save("Game Manager", "saveddata", "{}");
    client.Load("Game Manager", "saveddata");

    // Listed in the order of the calls above. Counts are expected as 32-bit integers and the score
    // as a 64-bit one, and the comparison covers the type as well as the value.
    const std::pair<const char*, NativeArgs> expected[] = {
        {"showAchievements", {}},
        {"achievementUnlock", {std::string("a1")}},
        {"achievementIncrement", {std::string("a2"), std::int32_t{2}, std::int32_t{10}}},
        {"achievementSteps", {std::string("a3"), std::int32_t{4}, std::int32_t{8}}},
        {"showAllLeaderboards", {}},
        {"showLeaderboard", {std::string("board")}},
        {"submitScore", {std::string("board"), std::int64_t{1} << 33}},
        {"save", {std::string("Game Manager"), std::string("saveddata"), std::string("{}")}},
        {"load", {std::string("Game Manager"), std::string("saveddata")}},
    };
    const auto calls = bridge->CallsOn(gc);
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(calls[i].name, expected[i].first);
        EXPECT_EQ(calls[i].args, expected[i].second);
    }
}

TEST_F(AndroidBridgesTest, ListenerCallbacksLogAndSetTheBridgeState) {
    android::GameCenterClient client(bridge);
    // The callbacks enter through the proxy interface, by method name, in the way the native side
    // delivers them.
    NativeProxy& listener = client;
    engine::DebugLogCapture log;
    EXPECT_FALSE(client.IsActive());

    // Connecting alone does not make the client active; onCreateBridge switches the state on and
    // onDestroyBridge switches it off again.
    listener.OnNativeCall("onConnect", {});
    EXPECT_FALSE(client.IsActive());
    listener.OnNativeCall("onCreateBridge", {});
    EXPECT_TRUE(client.IsActive());
    listener.OnNativeCall("onDestroyBridge", {});
    EXPECT_FALSE(client.IsActive());

    // Each callback leaves one Info line made of the class name and the method name, including
    // onConnect, which changes no state.
    EXPECT_EQ(Lines(log, engine::LogLevel::Info),
              (std::vector<std::string>{"GameCenterClient:onConnect", "GameCenterClient:onCreateBridge",
                                        "GameCenterClient:onDestroyBridge"}));
}

TEST_F(AndroidBridgesTest, AMissingNativeClassLeavesAQuietBridgeAfterOneLine) {
    // Has to be set before the bridge is constructed, because the constructor is what looks the
    // class up.
    bridge->missingClasses.insert(std::string(android::FirebaseToolBridge::kClassName));
    engine::DebugLogCapture log;
    android::FirebaseToolBridge firebase(bridge);
    EXPECT_EQ(Lines(log, engine::LogLevel::Error).size(), 1u);

    // The failed lookup is on record already; clearing it lets the last check prove that none of
    // the later methods reach the native side.
    bridge->calls.clear();
    firebase.Initialize(nullptr);
    const common::Dictionary param{{"x", std::int32_t{1}}};
    firebase.LogEvent("e", &param);
    // With no native object the getters fall back to zero and empty text instead of failing.
    EXPECT_EQ(firebase.GetRemoteConfigLong("GameEndAdFreq"), 0);
    EXPECT_EQ(firebase.GetRemoteConfigString("ShareUrl"), "");
    EXPECT_TRUE(bridge->calls.empty()) << "nothing is called on a missing object";
    // Still the single line from the constructor: the calls made since then add no log output of
    // their own.
    EXPECT_EQ(log.Lines().size(), 1u);
}
