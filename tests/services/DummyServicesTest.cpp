/*
 * Checks the placeholder services, which the fixture uses without any call to UseServices. The
 * cloud store and the remote defaults are held in memory by their clients, and the game center
 * accepts calls but never answers. Some tests reach a client through its facade, others build it
 * directly to see behavior the facade hides, such as the effect of a second Initialize.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/api/CloudSync.h"
#include "services/api/GameCenter.h"
#include "services/dummy/CloudSyncClient.h"
#include "services/dummy/FirebaseToolBridge.h"

using namespace larkspur::fennel;

namespace {

using DummyServicesTest = fennel_test::ServicesTest;
using fennel_test::Lines;

// Catches the saved-game answers sent to its object.
class AnswerCatcher : public engine::Component {
public:
    std::vector<std::string> answers;

protected:
    void Awake() override {
        // The raw text is enough here, since the test that uses this class only needs to know that
        // nothing arrived.
        for (const char* m : {"OnGameCenterSave", "OnGameCenterLoad"})
            OnMessage(m, [this](const engine::MessageArg& a) { answers.push_back(a.Text()); });
    }
};

}  // namespace

TEST_F(DummyServicesTest, CloudSyncKeepsAValueUntilTheRunEnds) {
    api::CloudSync* cloud = api::CloudSync::Instance();
    cloud->Initialize();
    EXPECT_TRUE(cloud->Enabled());
    cloud->SetLong("player.gold", 5);
    EXPECT_EQ(cloud->GetLong("player.gold"), 5);
    EXPECT_EQ(cloud->GetLong("player.level"), 0) << "an unset key";
    cloud->SetLong("player.gold", 9);
    EXPECT_EQ(cloud->GetLong("player.gold"), 9) << "a second set replaces the first";
}

TEST_F(DummyServicesTest, CloudSyncGettersOfEachKind) {
    dummy::CloudSyncClient client;
    ASSERT_TRUE(client.Initialize());
    client.SetBool("player.rating", true);
    client.SetDouble("ratio", 0.125);
    client.SetString("item.itemlist", "[]");
    EXPECT_TRUE(client.GetBool("player.rating"));
    EXPECT_EQ(client.GetDouble("ratio"), 0.125);
    EXPECT_EQ(client.GetString("item.itemlist"), "[]");
    EXPECT_FALSE(client.GetBool("absent"));
    EXPECT_EQ(client.GetDouble("absent"), 0.0);
    EXPECT_EQ(client.GetString("absent"), std::nullopt);

    engine::DebugLogCapture log;
    // A value of another kind is not converted; the getter gives 0 and logs one warning.
    EXPECT_EQ(client.GetLong("item.itemlist"), 0) << "a text is no integer";
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);

    // The client clears its store on every Initialize. Callers of the facade do not lose values
    // this way, because CloudSync initializes its client once.
    ASSERT_TRUE(client.Initialize());
    EXPECT_FALSE(client.GetBool("player.rating")) << "Initialize starts from an empty store";
}

// Inside a kind, widths are widened: a 32-bit integer answers the long getter and a float the
// double getter. 0.5 is exact in both float and double, so the plain comparison holds.
TEST_F(DummyServicesTest, FirebaseAnswersEachGetterFromTheDefaultsOfMatchingKinds) {
    dummy::FirebaseToolBridge bridge;
    const common::Dictionary defaults{{"i32", std::int32_t{3}},  {"i64", std::int64_t{1} << 40}, {"f", 0.5f},
                                      {"d", 0.25},               {"b", true},                    {"s", std::string("url")}};
    bridge.Initialize(&defaults);
    EXPECT_EQ(bridge.GetRemoteConfigLong("i32"), 3);
    EXPECT_EQ(bridge.GetRemoteConfigLong("i64"), std::int64_t{1} << 40);
    EXPECT_EQ(bridge.GetRemoteConfigDouble("f"), 0.5);
    EXPECT_EQ(bridge.GetRemoteConfigDouble("d"), 0.25);
    EXPECT_TRUE(bridge.GetRemoteConfigBool("b"));
    EXPECT_EQ(bridge.GetRemoteConfigString("s"), "url");

    engine::DebugLogCapture log;
    EXPECT_EQ(bridge.GetRemoteConfigLong("absent"), 0);
    EXPECT_EQ(bridge.GetRemoteConfigString("absent"), "");
    EXPECT_TRUE(log.Lines().empty()) << "an absent value is no fault";

    struct Mismatch {
        const char* what;
        std::function<bool()> neutral;
    };
    // Nothing crosses from one kind to another, not even an integer to a double, which could be
    // done without loss. Each mismatch gives the neutral value of the getter's type and one
    // warning.
    const Mismatch mismatches[] = {
        {"long of a text", [&] { return bridge.GetRemoteConfigLong("s") == 0; }},
        {"long of a double", [&] { return bridge.GetRemoteConfigLong("d") == 0; }},
        {"double of an int", [&] { return bridge.GetRemoteConfigDouble("i32") == 0.0; }},
        {"bool of an int", [&] { return !bridge.GetRemoteConfigBool("i32"); }},
        {"text of an int", [&] { return bridge.GetRemoteConfigString("i32").empty(); }},
    };
    for (const Mismatch& m : mismatches) {
        SCOPED_TRACE(m.what);
        // The capture is shared by all cases, so it is emptied to count one case at a time.
        log.Clear();
        EXPECT_TRUE(m.neutral());
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
    }
}

// A null pointer replaces the earlier defaults with none; it does not mean "keep what was there".
TEST_F(DummyServicesTest, FirebaseWithoutDefaultsKnowsNothing) {
    dummy::FirebaseToolBridge bridge;
    const common::Dictionary first{{"GameEndAdFreq", std::int32_t{3}}};
    bridge.Initialize(&first);
    bridge.Initialize(nullptr);
    EXPECT_TRUE(bridge.Defaults().empty());
    EXPECT_EQ(bridge.GetRemoteConfigLong("GameEndAdFreq"), 0);
}

// The game center stays inactive even though saved games were asked for, so callers have to check
// IsActive and not wait for an answer. The catcher is in place before the requests, so a message
// would have had a receiver, and ten frames give a late one time to arrive.
TEST_F(DummyServicesTest, GameCenterIsInactiveAndNeverAnswers) {
    api::GameCenter::Initialize(true);
    EXPECT_FALSE(api::GameCenter::IsActive());
    auto* catcher = engine::GameObject::Create("Game Manager")->AddComponent<AnswerCatcher>();
    api::GameCenter::Save("Game Manager", "saveddata", "{}");
    api::GameCenter::Load("Game Manager", "saveddata");
    runner.RunFrames(10);
    EXPECT_TRUE(catcher->answers.empty());
}
