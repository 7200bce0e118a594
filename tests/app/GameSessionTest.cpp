// The game session the tools run the game in: start-up to the map, the seeded calendar and
// generators, the profile saved at the end, the process put back, and what bad options say.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/cli/GameSession.h"
#include "app/cli/play/PlayRunner.h"
#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/GameManager.h"
#include "scenes/SpriteNames.h"
#include "tables/TableManager.h"
#include "tests/support/TempFolder.h"

namespace {

using cli::GameSession;

TEST(GameSessionTest, StartsUpToTheMapSavesAtTheEndAndLeavesTheEngineBeforeItAlone) {
    testsupport::TempFolder temp("session");
    const auto profile = temp.Path() / "profile";
    // The engine, clock, folders and screen size are noted before the session exists, to be
    // compared once it is gone.
    engine::Engine* const outer = engine::Engine::Current();
    const engine::DateTime outerNow = engine::Calendar::Now();
    const std::filesystem::path data = engine::Resources::DataFolder();
    const std::filesystem::path persistent = engine::Application::PersistentDataPath();
    const int screenWidth = engine::Screen::width(), screenHeight = engine::Screen::height();
    std::ostringstream err;
    {
        // The inner block ends the session's life before the checks that follow it, so they see
        // the process after both Shutdown and the destructor.
        GameSession session("test");
        // The named profile takes the place of the in-memory default, which gives the end of the
        // test a store to open. --trace is needed too: without it the log checked below would be
        // empty.
        ASSERT_TRUE(session.Configure(cli::Args({"--profile", profile.string(), "--seed", "9", "--trace"}), err,
                                      GameSession::DefaultProfile::Memory))
            << err.str();
        ASSERT_TRUE(session.Start(err)) << err.str();
        EXPECT_NE(engine::Engine::Current(), outer) << "the session runs on an engine of its own";
        // Asserted because the next line goes through the pointer.
        ASSERT_NE(session.Manager(), nullptr);
        EXPECT_EQ(session.Manager()->CurrentScene(), SceneState::SS_StageMap);
        EXPECT_EQ(engine::SeedSource::MasterSeed(), 9u);
        // The start-up waits a second before the map: the seeded calendar shows that second.
        const engine::DateTime now = engine::Calendar::Now();
        EXPECT_EQ(now.year, GameSession::kSeededYear);
        EXPECT_EQ(now.month, 1);
        EXPECT_EQ(now.day, 1);
        // Compares the time as seconds since midnight: 0 * 3600 + 0 * 60 + 1 = 1.
        EXPECT_EQ(now.hour * 3600 + now.minute * 60 + now.second, 1);
        const std::vector<std::string> log = session.Log();
        ASSERT_FALSE(log.empty());
        // Session log lines carry no line ending, unlike the stamped entries in the log of
        // dump-tables.
        for (const std::string& line : log)
            EXPECT_FALSE(line.ends_with('\n')) << line;
        engine::Screen::SetSize(90, 160);  // as a renderer of a small picture does
        // Shutdown is called by hand here, and the destructor runs at the closing brace, so ending
        // the session twice has to work.
        session.Shutdown();
    }
    EXPECT_EQ(engine::Engine::Current(), outer);
    // Holds only if no master seed was in force before the test, so a seed set outside a session
    // by another test would break it.
    EXPECT_EQ(engine::SeedSource::MasterSeed(), std::nullopt);
    EXPECT_EQ(engine::Resources::DataFolder(), data);
    EXPECT_EQ(engine::Application::PersistentDataPath(), persistent);
    EXPECT_EQ(engine::Screen::width(), screenWidth);
    EXPECT_EQ(engine::Screen::height(), screenHeight);
    // An exact match: the calendar outside must not move on while the session plays its own second
    // of start-up.
    EXPECT_EQ(engine::Calendar::Now(), outerNow);

    // The application's end wrote the full save and the settings, dated by the seeded calendar.
    engine::SqlitePrefsStore store(profile);
    // The profile is read through a second store, so these values come from what was saved and not
    // from the session's memory.
    const auto values = store.LoadAll();
    // These are assertions because at() below throws for a missing key.
    ASSERT_TRUE(values.count("settings"));
    ASSERT_TRUE(values.count("player"));
    ASSERT_TRUE(values.count("saveddate"));
    // The one second after midnight is the same start-up wait seen above. std::get also throws if
    // the date was stored as anything but a string.
    EXPECT_EQ(std::get<std::string>(values.at("saveddate")), "2025-01-01 00:00:01");
}

// The asset pack is --assets, else the "assets" folder beside the data folder, else the game's own;
// its pictures give the sprites their sizes for as long as the session lasts.
TEST(GameSessionTest, TheAssetPackGivesTheSpritesTheirSizesUntilTheEnd) {
    testsupport::TempFolder temp("session");
    // Writes a pack with a single picture whose width tells which pack was used: 300 for the one
    // given by option, 200 for the one beside the data folder.
    auto pack = [&](const std::string& folder, int width) {
        const auto sprites = temp.Path() / folder / "sprites";
        std::filesystem::create_directories(sprites);
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before a session reads it.
        std::ofstream(sprites / "session_probe.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"40\" viewBox=\"0 0 "
            << width << " 40\"/>";
    };
    pack("given", 300);
    pack("assets", 200);  // beside the copied data folder
    // The data folder is copied so that a pack of the test's own can stand beside it without
    // touching the source tree.
    std::filesystem::copy(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data", temp.Path() / "data",
                          std::filesystem::copy_options::recursive);
    struct Case {
        std::vector<std::string> words;
        std::filesystem::path root;
        int width;
    };
    // The third case offers both packs and expects 300, which shows that --assets wins over the
    // folder beside the data. The last gives no option and falls to the game's own assets.
    const Case cases[] = {
        {{"--assets", (temp.Path() / "given").string()}, temp.Path() / "given", 300},
        {{"--data", (temp.Path() / "data").string()}, temp.Path() / "assets", 200},
        {{"--data", (temp.Path() / "data").string(), "--assets", (temp.Path() / "given").string()},
         temp.Path() / "given", 300},
        {{}, std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "assets", 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        std::ostringstream err;
        {
            GameSession session("test");
            ASSERT_TRUE(session.Configure(cli::Args(c.words), err, GameSession::DefaultProfile::Memory)) << err.str();
            // Begin is enough here, as the sizes are read when the engine is made; the start-up to
            // the map is not needed.
            session.Begin();
            EXPECT_EQ(session.Assets().root, c.root);
            EXPECT_EQ(engine::SpriteLibrary::Get("session_probe")->width, c.width);
            // The pictures written above are 40 high, while the case without options expects 128
            // by 128.
            EXPECT_EQ(engine::SpriteLibrary::Get("session_probe")->height, c.width == 128 ? 128 : 40);
        }
        // Looked up again after the session is gone: the width is back to 128, so one case's pack
        // cannot colour the next.
        EXPECT_EQ(engine::SpriteLibrary::Get("session_probe")->width, 128);
    }
}

// Many sessions of one asset pack (a simulator's) read its pictures once: the next session is handed
// the sizes the first one read, and every engine finds its sprites in that one copy.
TEST(GameSessionTest, ASessionHandedTheSpriteSizesOfAnotherUsesThemWithoutReadingAgain) {
    const std::string name(SpriteNames::kCellClosed);
    std::shared_ptr<const engine::SpriteSizes> read;
    std::ostringstream err;
    {
        GameSession first("test");
        ASSERT_TRUE(first.Configure(cli::Args({}), err, GameSession::DefaultProfile::Memory)) << err.str();
        EXPECT_EQ(first.Sprites(), nullptr) << "read when the engine is made";
        first.Begin();
        // This shared pointer keeps the sizes alive after the first session is destroyed at the
        // end of the block.
        read = first.Sprites();
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->count(name), 1u);
        // Compares addresses, not sizes: the library must point into this very map, and an equal
        // copy would fail.
        EXPECT_EQ(engine::SpriteLibrary::Get(name), &read->at(name));
    }
    GameSession second("test");
    // Handed over before Begin, the step at which a session without sizes reads them for itself.
    second.ShareSprites(read);
    ASSERT_TRUE(second.Configure(cli::Args({}), err, GameSession::DefaultProfile::Memory)) << err.str();
    second.Begin();
    EXPECT_EQ(second.Sprites(), read);
    EXPECT_EQ(engine::SpriteLibrary::Get(name), &read->at(name));
}

// A simulator's attempts load the tables once too: the next session of the data folder is handed the
// set the first one loaded and reads those very records, but draws its drops from copies of its own.
TEST(GameSessionTest, ASessionHandedTheTablesOfAnotherReadsThemAndKeepsItsOwnDropCounters) {
    std::ostringstream err;
    std::shared_ptr<const TableManager> loaded;
    {
        GameSession first("test");
        // The && keeps Start from running on a session whose options were refused.
        ASSERT_TRUE(first.Configure(cli::Args({}), err, GameSession::DefaultProfile::Memory) && first.Start(err))
            << err.str();
        // Holding the set here lets it outlive the session that loaded it.
        loaded = first.Tables();
        ASSERT_NE(loaded, nullptr);
        // The list must not be empty, because front() is taken from it below.
        ASSERT_FALSE(loaded->ItemDropTbl().ItemDropList().empty());
    }
    GameSession second("test");
    second.ShareTables(loaded);
    ASSERT_TRUE(second.Configure(cli::Args({}), err, GameSession::DefaultProfile::Memory) && second.Start(err))
        << err.str();
    GameManager& gm = *second.Manager();
    // Equal shared pointers mean the same set of tables, not merely one with the same contents.
    EXPECT_EQ(second.Tables(), loaded);
    EXPECT_EQ(gm.GetStageLevelData(1), loaded->StageLevelTbl().GetStageLevelData(1));

    const ItemDropData& shared = loaded->ItemDropTbl().ItemDropList().front();
    ItemDropData* own = gm.ItemDropTbl().GetItemDropData(shared.ItemDropId());
    ASSERT_NE(own, nullptr);
    // The drop record is the exception to the sharing: another address, but the same settings, as
    // the following lines check.
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->DropPct(), shared.DropPct());
    EXPECT_EQ(own->MaxDropCount(), shared.MaxDropCount());
    EXPECT_EQ(own->RatioSum(), shared.RatioSum());
    EXPECT_EQ(own->DropList().size(), shared.DropList().size());
    // One draw moves the session's own counter from 0 to 1 and leaves the shared one at 0. With a
    // shared counter, one attempt's drops would change those of the next.
    own->GetItem(false);
    EXPECT_EQ(own->CurDropCount(), 1);
    EXPECT_EQ(shared.CurDropCount(), 0);
}

TEST(GameSessionTest, TheSeedDecidesEveryGeneratorMadeAfterIt) {
    // Plays one start-up and returns three draws. The session lives until the lambda returns, so
    // the generator is made and used while the seed is in force.
    auto firstDraws = [](const char* seed) {
        std::ostringstream err;
        GameSession session("test");
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // lambda that returns a vector.
        EXPECT_TRUE(session.Configure(cli::Args({"--seed", seed}), err, GameSession::DefaultProfile::Memory));
        EXPECT_TRUE(session.Start(err)) << err.str();
        // Made without a seed of its own and only after Start, so its numbers have to come from
        // the session's seed.
        engine::Random r;
        // A braced list is evaluated from left to right, so the draws keep their order. 1 << 30 is
        // the largest power of two an int holds, which makes a chance match between two seeds very
        // unlikely.
        return std::vector<int>{r.Next(1 << 30), r.Next(1 << 30), r.Next(1 << 30)};
    };
    EXPECT_EQ(firstDraws("4"), firstDraws("4"));
    EXPECT_NE(firstDraws("4"), firstDraws("5"));
}

TEST(GameSessionTest, TheLogIsKeptOnlyForATraceAndTheSinkBeforeComesBack) {
    // Installed before the sessions, this capture stands for the sink that a session must put
    // back.
    engine::DebugLogCapture before;
    for (const bool trace : {false, true}) {
        SCOPED_TRACE(trace ? "with a trace" : "without");
        // Drops the "after" line of the previous pass; otherwise the second pass would count two
        // lines at the end.
        before.Clear();
        {
            std::ostringstream err;
            GameSession session("test");
            std::vector<std::string> words{"--seed", "1"};
            if (trace)
                words.push_back("--trace");
            ASSERT_TRUE(session.Configure(cli::Args(words), err, GameSession::DefaultProfile::Memory));
            ASSERT_TRUE(session.Start(err)) << err.str();
            session.Shutdown();
            // Read after Shutdown: the lines of a traced session outlast its end.
            EXPECT_EQ(session.Log().empty(), !trace);
        }
        EXPECT_TRUE(before.Lines().empty()) << "the session's lines are its own";
        // Logged once the session is destroyed, so the single line shows that the earlier capture
        // is receiving again.
        engine::Debug::Log("after");
        EXPECT_EQ(before.Lines().size(), 1u);
    }
}

TEST(GameSessionTest, IdleFramesArePassedOverUnlessEveryFrameIsAsked) {
    for (const bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "every frame" : "by default");
        std::ostringstream err;
        GameSession session("test");
        ASSERT_TRUE(session.Configure(cli::Args({"--seed", "1"}), err, GameSession::DefaultProfile::Memory));
        GameSession::EngineSetup setup;
        setup.everyFrame = everyFrame;
        ASSERT_TRUE(session.Start(err, setup)) << err.str();
        // The option and the runner's answer are opposites: asking for every frame means that no
        // idle frame is passed over.
        EXPECT_EQ(session.Runner().PassesIdleFrames(), !everyFrame);
    }
}

TEST(GameSessionTest, BadOptionsSayWhatIsWrong) {
    testsupport::TempFolder temp("session");
    const auto file = temp.Path() / "a-file";
    // A plain file where a folder is needed: no profile can be made at "a-file/sub", which gives
    // the --profile case its failure.
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The messages are compared whole, line ending included. The seed's upper limit is 2^64 - 1,
    // the largest unsigned 64-bit number. A missing data folder is reported under "deepfold-cli",
    // the others under the name given to the session.
    const Case cases[] = {
        {{"--cloud", "x", "--services", "dummy"}, "test: --cloud needs --services desktop\n"},
        {{"--services", "phone"}, "test: --services 'phone' is neither desktop nor dummy\n"},
        {{"--seed", "12x"}, "test: --seed '12x' is not a whole number from 0 to 18446744073709551615\n"},
        {{"--profile", (file / "sub").string()}, "test: cannot open the profile '" + (file / "sub" / "prefs.sqlite3").string() + "'\n"},
        {{"--data", (temp.Path() / "nothing").string()},
         "deepfold-cli: data folder '" + (temp.Path() / "nothing").string() + "' does not exist\n"},
        {{"--assets", (temp.Path() / "nothing").string()},
         "test: assets folder '" + (temp.Path() / "nothing").string() + "' does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        std::ostringstream err;
        GameSession session("test");
        EXPECT_FALSE(session.Configure(cli::Args(c.words), err, GameSession::DefaultProfile::Memory));
        EXPECT_EQ(err.str(), c.err);
    }
    std::ostringstream err;
    // The counterpart of the first case: --cloud without --services is accepted, and the services
    // turn out to be "desktop".
    GameSession desktop("test");
    EXPECT_TRUE(desktop.Configure(cli::Args({"--cloud", (temp.Path() / "cloud").string()}), err,
                                  GameSession::DefaultProfile::Memory));
    EXPECT_EQ(desktop.Services(), "desktop");
}

TEST(GameSessionTest, APlayThatOutlastsItsTimeGivesUpWithAClearLine) {
    std::ostringstream err;
    GameSession session("test");
    ASSERT_TRUE(session.Configure(cli::Args({"--seed", "1"}), err, GameSession::DefaultProfile::Memory));
    ASSERT_TRUE(session.Start(err)) << err.str();
    cli::PlayRunner runner(session);
    // The limit is measured in play time: 2 s at 60 frames a second gives the 120 frames named in
    // the message.
    runner.SetMaxPlaySeconds(2);
    std::string error;
    ASSERT_TRUE(runner.EnterStage(1, error)) << error;
    // Running out of time is a failure with a reason, not an end of the stage, so Ended() stays
    // false.
    EXPECT_FALSE(runner.RunBot(error));
    EXPECT_EQ(error, "the stage did not end within 2 s of play (120 frames)");
    EXPECT_FALSE(runner.Ended());
}

}  // namespace
