// An engine is the whole context of one game: what its def says is what the facades answer on its
// thread, and nothing of one engine is seen by another, on another thread or after it on the same.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "tests/support/WithoutEngine.h"

namespace {

struct Seen {
    std::string data;
    std::string profile;
    int width = 0;
    std::uint64_t firstSeed = 0;
    engine::DateTime now;
    std::string pref;
    std::vector<std::string> log;
    bool operator==(const Seen&) const = default;
};

// A game's worth of settings through the facades, read after this thread's own engine was made
// from them; the preference and the log line are written by this engine itself.
Seen RunOne(int n) {
    std::vector<std::string> log;
    engine::EngineDef def;
    def.dataFolder = "data-" + std::to_string(n);
    def.persistentDataPath = "profile-" + std::to_string(n);
    def.screenWidth = 100 + n;
    def.masterSeed = static_cast<std::uint64_t>(n);
    def.calendar = [n] { return engine::DateTime{2000 + n, 1, 1}; };
    def.logSink = [&log](engine::LogLevel, std::string_view text) { log.emplace_back(text); };
    engine::HeadlessRunner runner(std::move(def));
    Seen seen;
    for (int i = 0; i < 200; ++i) {  // long enough for the threads to overlap
        engine::PlayerPrefs::SetString("who", std::to_string(n));
        seen.data = engine::Resources::DataFolder().string();
        seen.profile = engine::Application::PersistentDataPath().string();
        seen.width = engine::Screen::width();
        seen.now = engine::Calendar::Now();
        seen.pref = engine::PlayerPrefs::GetString("who");
    }
    seen.firstSeed = engine::Random().Seed();
    engine::Debug::Log("engine " + std::to_string(n));
    seen.log = log;
    return seen;
}

TEST(EngineContextTest, EnginesOnSeveralThreadsEachAnswerFromTheirOwnDef) {
    constexpr int kEngines = 4;
    std::vector<Seen> alone;
    for (int n = 0; n < kEngines; ++n)
        alone.push_back(RunOne(n));
    EXPECT_EQ(alone[1].data, "data-1");
    EXPECT_EQ(alone[1].profile, "profile-1");
    EXPECT_EQ(alone[1].width, 101);
    EXPECT_EQ(alone[1].now.year, 2001);
    EXPECT_EQ(alone[1].pref, "1");
    EXPECT_EQ(alone[1].log, std::vector<std::string>{"engine 1"});
    EXPECT_NE(alone[1].firstSeed, alone[2].firstSeed);

    std::vector<Seen> together(kEngines);
    std::vector<std::thread> threads;
    for (int n = 0; n < kEngines; ++n)
        threads.emplace_back([&together, n] { together[n] = RunOne(n); });
    for (std::thread& t : threads)
        t.join();
    for (int n = 0; n < kEngines; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(together[n], alone[n]);
    }
}

TEST(EngineContextTest, AnEngineMadeInsideAnotherStandsInForItUntilItGoes) {
    engine::Engine* outer = engine::Engine::Current();
    ASSERT_NE(outer, nullptr);
    engine::PlayerPrefs::SetInt("depth", 1);
    {
        engine::EngineDef def;
        def.masterSeed = 3;
        engine::HeadlessRunner inner(std::move(def));
        EXPECT_EQ(engine::Engine::Current(), &inner.engine());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("depth")) << "a fresh engine starts with nothing";
        EXPECT_EQ(engine::SeedSource::MasterSeed(), 3u);
        engine::PlayerPrefs::SetInt("depth", 2);
    }
    EXPECT_EQ(engine::Engine::Current(), outer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("depth"), 1);
    EXPECT_EQ(engine::SeedSource::MasterSeed(), std::nullopt);
}

TEST(EngineContextTest, AFacadeAskedWithoutAnEngineSaysSoAndOnlyTheLogCarriesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(testsupport::WithoutEngine([] { engine::PlayerPrefs::GetInt("k"); }),
                 "PlayerPrefs: no engine runs on this thread");
    EXPECT_DEATH(testsupport::WithoutEngine([] { engine::Resources::LoadText("LevelTbl"); }),
                 "Resources: no engine runs on this thread");
    // Start-up and worker threads still log (to standard error), and draw clock seeds.
    testsupport::WithoutEngine([] {
        engine::Debug::Log("a line without an engine");
        EXPECT_NE(engine::Random().Seed(), engine::Random().Seed());
    });
}

}  // namespace
