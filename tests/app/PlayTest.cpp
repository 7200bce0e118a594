// deepfold-cli play: golden replays of scripted stages, the bot on every shipped stage, the same
// output for the same run, what a bad script or stage says, and a profile that keeps the stage's save.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Application.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "tests/app/PlayFixture.h"
#include "tests/support/PlayerHome.h"

namespace {

class PlayTest : public PlayFixture {};

// A profile with gold and items, as the game saves one.
void SeedProfile(const std::filesystem::path& dir, int gold, const std::string& items = "[]") {
    std::filesystem::create_directories(dir);
    engine::SqlitePrefsStore store(dir);
    ASSERT_TRUE(store.IsOpen());
    const std::string player = R"({"level":1,"gold":)" + std::to_string(gold) +
                               R"(,"removeads":false,"rating":false,"refusecount":0,"adscount":3,"adsregentime":0})";
    ASSERT_TRUE(store.Commit({{"player", engine::PrefValue(player)},
                              {"itemlist", engine::PrefValue(items)},
                              {"saveddate", engine::PrefValue(std::string("2024-12-31 10:00:00"))}},
                             false));
}

TEST_F(PlayTest, ScriptedStagesReplayAsRecorded) {
    struct Case {
        const char* name;
        bool fixtureData;
        const char* stage;
        const char* seed;
        bool trace;
        int gold;           // > 0 or items: played on a profile holding that much gold
        const char* items;  // and these items
    };
    const Case cases[] = {
        {"stage2-win", false, "2", "11", false, 0, nullptr},
        {"sale-declined", true, "2", "3", false, 0, nullptr},
        {"sale-bought", true, "2", "3", false, 300, nullptr},
        {"giveup-trace", false, "2", "11", true, 0, nullptr},
        {"hold-marks", false, "2", "11", false, 0, R"([{"itemid":1,"itemcount":1}])"},
        {"items-switch-scope", false, "3", "1", true, 500,
         R"([{"itemid":1,"itemcount":1},{"itemid":2,"itemcount":1},{"itemid":3,"itemcount":1}])"},
        {"tutorial-steps", false, "1", "1", true, 0, nullptr},
        {"monsters-hit", false, "8", "2", true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words{"--stage", c.stage, "--seed", c.seed, "--script",
                                       Fixture(std::string(c.name) + ".script").string()};
        if (c.fixtureData)
            words.insert(words.end(), {"--data", FixtureData()});
        else if (std::string_view(c.stage) == "2")
            words.insert(words.end(), {"--data", PlainData()});
        if (c.trace)
            words.push_back("--trace");
        if (c.gold > 0 || c.items) {
            const auto profile = TempPath(std::string("profile-") + c.name);
            SeedProfile(profile, c.gold, c.items ? c.items : "[]");
            words.insert(words.end(), {"--profile", profile.string()});
        }
        const Result r = Play(words);
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_FALSE(r.json.is_discarded()) << r.out;
        ASSERT_EQ(r.out.find('\n'), r.out.size() - 1);  // one line
        Json normalised = r.json;
        // The trace is compared by the board's states, the tutorial's steps and the monsters'
        // lives only: the rest of the log is the game's wording, which its own tests pin.
        if (c.trace) {
            Json kept = Json::array();
            for (const auto& line : r.json["log"]) {
                const std::string text = line.get<std::string>();
                if (text.starts_with("CurState: ") || text.find("] TutorialUiManager ") != std::string::npos ||
                    text.find("] BlockerManager ") != std::string::npos ||
                    text.find("] MonsterBlocker ") != std::string::npos)
                    kept.push_back(line);
            }
            normalised["log"] = kept;
        }
        ExpectGolden(c.name, normalised);
    }
}

TEST_F(PlayTest, TheSameRunGivesTheSameOutputByteForByte) {
    const std::string script = Fixture("giveup-trace.script").string();
    const Result a = Play({"--stage", "4", "--seed", "21", "--bot", "--trace"});
    const Result b = Play({"--stage", "4", "--seed", "21", "--bot", "--trace"});
    ASSERT_EQ(a.rc, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    const Result c = Play({"--data", PlainData(), "--stage", "2", "--seed", "11", "--script", script, "--trace"});
    const Result d = Play({"--data", PlainData(), "--stage", "2", "--seed", "11", "--script", script, "--trace"});
    EXPECT_EQ(c.out, d.out);
    // A tutorial's timed steps and hopping monsters repeat too.
    for (const auto& [stage, seed, name] : {std::tuple{"1", "1", "tutorial-steps"}, std::tuple{"12", "3", ""}}) {
        SCOPED_TRACE(stage);
        std::vector<std::string> words{"--stage", stage, "--seed", seed, "--trace"};
        if (*name)
            words.insert(words.end(), {"--script", Fixture(std::string(name) + ".script").string()});
        else
            words.push_back("--bot");
        const Result first = Play(words);
        ASSERT_EQ(first.rc, 0) << first.err;
        EXPECT_EQ(first.out, Play(words).out);
    }
    // The seed is what decides: another one deals another board.
    const Result e = Play({"--stage", "4", "--seed", "22", "--bot", "--trace"});
    EXPECT_NE(a.json["board"], e.json["board"]);
}

TEST_F(PlayTest, TheBotFinishesEveryShippedStage) {
    for (int stage = 1; stage <= 60; ++stage) {
        SCOPED_TRACE(stage);
        const Result r = Play({"--stage", std::to_string(stage), "--seed", "1", "--bot"});
        ASSERT_EQ(r.rc, 0) << r.err;
        ASSERT_TRUE(r.json["result"].is_object()) << r.out;
        EXPECT_EQ(r.json["result"]["stage"], stage);
        EXPECT_GT(r.json["result"]["clickCount"].get<int>(), 0);
        EXPECT_GT(r.json["turns"].get<int>(), 0);
        // The tutorials are followed to their end: any step the bot got wrong would hold one.
        const std::map<int, int> steps = {{1, 9}, {2, 5}, {5, 3}, {9, 3}, {14, 7}};
        const auto tutorial = steps.find(stage);
        EXPECT_EQ(r.json["tutorial"]["steps"], tutorial == steps.end() ? 0 : tutorial->second);
        EXPECT_EQ(r.json["tutorial"]["finished"], tutorial != steps.end());
    }
}

// Each counted item and the switch are taught on the stage that first gives them: the steps run on
// the stage's own start cells, the units the steps use are handed over and spent, and the item
// leaves on the board what its lesson says.
TEST_F(PlayTest, EachItemIsTaughtOnTheStageThatFirstGivesIt) {
    const struct Case {
        const char* stage;
        const char* script;
        int steps;
        int itemId;  // the item taught, with no unit left: the one handed over was spent
        int y;               // a row of the board afterwards, from the bottom:
        const char* cells;   // G, M, E closed (* marked), or the hint of an open cell
    } cases[] = {
        // The scope marks the mine beside the corner's -1; the gem under it is opened and the mine falls.
        {"2", "click 0 0\nitem minescope\nclick 1 1\nnext\nclick 1 0\n", 5, 3, 0, "-1 M* E E E"},
        // The row opener marks the bottom row's gems and mine and opens the rest.
        {"5", "item hline\nclick 3 0\nnext\n", 3, 4, 0, "G* -1 M* -1 G* +1"},
        // The 3x3 opener around the middle mine.
        {"9", "item ninecells\nclick 3 2\nnext\n", 3, 5, 1, "G E G* -1 G* E G"},
        // Two flagged mines opened by the switch (a skill: its unit stays).
        {"14", "next\nitem check\nclick 1 4\nclick 5 4\nitem explode\nnext\n", 7, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const Result r = Play({"--stage", c.stage, "--seed", "1", "--script", WriteFile("teach.script", c.script)});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.json["tutorial"], Json({{"steps", c.steps}, {"finished", true}}));
        EXPECT_EQ(r.json["result"]["explodeMine"], 0);
        if (c.itemId)
            EXPECT_EQ(r.json["items"].back(), Json({{"itemid", c.itemId}, {"itemcount", 0}}));
        else
            EXPECT_EQ(r.json["result"]["findMine"], 2);
        if (!c.cells)
            continue;
        const Json& board = r.json["board"];
        std::string row;
        for (const Json& cell : board[board.size() - 1 - static_cast<std::size_t>(c.y)]) {
            if (!row.empty())
                row += ' ';
            const int hint = cell["hint"].get<int>();
            if (cell["open"].get<bool>())
                row += (hint > 0 ? "+" : "") + std::to_string(hint);
            else
                row += cell["type"].get<std::string>().substr(3, 1) + (cell["checked"].get<bool>() ? "*" : "");
        }
        EXPECT_EQ(row, c.cells);
    }
}

TEST_F(PlayTest, ABadScriptLineOrStageStopsTheRunBeforeTheStage) {
    struct Case {
        const char* name;
        const char* script;  // null: no --script
        std::vector<std::string> words;
        const char* err;
    };
    const Case cases[] = {
        {"unknown action", "click 0 0\njump 1 1\n", {"--stage", "1"},
         "deepfold-cli play: script line 2: unknown action 'jump' (click, hold, item, wait, buy, close, giveup, next, "
         "skip)\n"},
        {"bad number", "# start\n\nwait 1\nclick 0 x\n", {"--stage", "1"},
         "deepfold-cli play: script line 4: Y 'x' is not a whole number of 0 or more\n"},
        {"off the board", "click 1 1\nhold 4 5\n", {"--stage", "1"},
         "deepfold-cli play: script line 2: slot (4, 5) is outside the 5 x 5 board\n"},
        {"waits past the script's whole time", "wait 3600\nclick 0 0\nwait 0.5\n", {"--stage", "1"},
         "deepfold-cli play: script line 3: the waits add up to more than 3600 seconds\n"},
        {"an option twice", nullptr, {"--stage", "1", "--bot", "--seed", "1", "--seed", "2"},
         "deepfold-cli play: --seed is given twice (see --help)\n"},
        {"unknown stage", "click 0 0\n", {"--stage", "61"},
         "deepfold-cli play: stage 61 is not in the level table (it has stages 1 to 60)\n"},
        {"stage zero", nullptr, {"--stage", "0", "--bot"}, "deepfold-cli play: --stage '0' is not a stage number (1 or more)\n"},
        {"no stage", nullptr, {"--bot"}, "deepfold-cli play: --stage N is missing (see --help)\n"},
        {"script and bot", "click 0 0\n", {"--stage", "1", "--bot"}, "deepfold-cli play: give either --script FILE or --bot\n"},
        {"neither", nullptr, {"--stage", "1"}, "deepfold-cli play: give either --script FILE or --bot\n"},
        {"two profiles", nullptr, {"--stage", "1", "--bot", "--memory", "--profile", "/nonexistent"},
         "deepfold-cli play: --profile and --memory exclude each other\n"},
        {"bad seed", nullptr, {"--stage", "1", "--bot", "--seed", "-4"},
         "deepfold-cli play: --seed '-4' is not a whole number from 0 to 18446744073709551615\n"},
        {"bad services", nullptr, {"--stage", "1", "--bot", "--services", "android"},
         "deepfold-cli play: --services 'android' is neither desktop nor dummy\n"},
        {"unknown player", nullptr, {"--stage", "1", "--bot", "--player", "careful"},
         "deepfold-cli play: --player 'careful' is not a player (bot or tap-mines)\n"},
        {"player of a script", "click 0 0\n", {"--stage", "1", "--player", "tap-mines"},
         "deepfold-cli play: --player needs --bot\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = c.words;
        if (c.script)
            words.insert(words.end(), {"--script", WriteFile("bad.script", c.script)});
        const Result r = Play(words);
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    const Result missing = Play({"--stage", "1", "--script", TempPath("none.script").string()});
    EXPECT_EQ(missing.rc, 2);
    EXPECT_EQ(missing.err, "deepfold-cli play: cannot read the script '" + TempPath("none.script").string() + "'\n");
    const Result folder = Play({"--stage", "1", "--script", TempPath("").string()});
    EXPECT_EQ(folder.rc, 2);
    EXPECT_EQ(folder.err, "deepfold-cli play: the script '" + TempPath("").string() + "' is a folder, not a file\n");
}

TEST_F(PlayTest, AnActionTheGameIsNotReadyForIsNamedAndTheStageStillEnds) {
    struct Case {
        const char* name;
        const char* script;
        const char* err;
    };
    // Fixture stage 2 has two clicks; seed 3.
    const Case cases[] = {
        {"buy too early", "buy\n",
         "deepfold-cli play: script line 1: buy: the click sale window is not open (the board waits for a click)\n"},
        {"click on the sale", "click 0 4\nclick 1 4\nclick 2 4\n",
         "deepfold-cli play: script line 3: click: the click sale window is open (buy or close it first)\n"},
        {"after the end", "click 0 4\nclick 1 4\nclose\nwait 1\nclick 0 0\n",
         "deepfold-cli play: script line 5: click: the stage had ended before this line\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Play({"--data", FixtureData(), "--stage", "2", "--seed", "3", "--script",
                               WriteFile("mismatch.script", c.script)});
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.err, c.err);
        ASSERT_FALSE(r.json.is_discarded()) << r.out;
        ASSERT_TRUE(r.json["result"].is_object());
        EXPECT_EQ(r.json["result"]["success"], false);
    }
}

TEST_F(PlayTest, TheTutorialsButtonsAndTheTapsItRefuses) {
    struct Case {
        const char* name;
        const char* script;
        int steps;  // the steps entered
        int clicks;
    };
    // Shipped stage 1 with seed 1: step 1 has a next button, step 2 lets only (0, 0) through, step 3
    // only (1, 1). A script that leaves a step shown has the tutorial skipped after its last line.
    const Case cases[] = {
        {"skip at once", "skip\n", 1, 0},
        {"skip, then the board is free", "skip\nclick 3 3\n", 1, 1},
        {"next, then skip", "next\nskip\n", 2, 0},
        {"clicks the step does not ask for", "click 0 0\nnext\nclick 3 3\nclick 1 1\n", 2, 0},
        {"next on a step without one", "next\nnext\nclick 0 0\nnext\n", 3, 1},
        {"a wait lets the next button's countdown run out", "wait 11\nclick 0 0\n", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Play({"--stage", "1", "--seed", "1", "--script", WriteFile("tutorial.script", c.script)});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(r.json["result"].is_object()) << r.out;
        EXPECT_EQ(r.json["result"]["clickCount"], c.clicks);
        EXPECT_EQ(r.json["tutorial"]["steps"], c.steps);
        EXPECT_EQ(r.json["tutorial"]["finished"], false);
    }
}

TEST_F(PlayTest, NextOrSkipWithoutATutorialIsTheScriptsFault) {
    struct Case {
        const char* name;
        const char* stage;
        const char* script;
        const char* err;
        int steps;
    };
    const Case cases[] = {
        {"a stage without one", "3", "click 0 4\nnext\n",
         "deepfold-cli play: script line 2: no tutorial is shown\n", 0},
        {"after it was skipped", "1", "skip\n# again\nskip\n",
         "deepfold-cli play: script line 3: no tutorial is shown\n", 1},
        {"after its end", "1",
         "next\nclick 0 0\nclick 1 1\nclick 4 1\nitem check\nclick 4 2\nnext\nnext\nnext\n",
         "deepfold-cli play: script line 9: no tutorial is shown\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r =
            Play({"--stage", c.stage, "--seed", "1", "--script", WriteFile("notutorial.script", c.script)});
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.err, c.err);
        // The stage is still ended and reported.
        ASSERT_FALSE(r.json.is_discarded()) << r.out;
        ASSERT_TRUE(r.json["result"].is_object());
        EXPECT_EQ(r.json["tutorial"]["steps"], c.steps);
    }
}

TEST_F(PlayTest, TheReportEndsWithTheMonstersAndTheTutorial) {
    // Shipped stage 8 with seed 2 places monsters of one life on (1, 5) and (6, 1).
    struct Case {
        const char* name;
        const char* stage;
        const char* script;
        const char* monsters;
    };
    const Case cases[] = {
        {"both stand", "8", "wait 0\n", R"([{"id":1,"x":1,"y":5,"life":1},{"id":1,"x":6,"y":1,"life":1}])"},
        {"a click on one is refused", "8", "click 6 1\nclick 1 5\n",
         R"([{"id":1,"x":1,"y":5,"life":1},{"id":1,"x":6,"y":1,"life":1}])"},
        {"a flood takes the life of the one on (6, 1)", "8", "click 6 0\n", R"([{"id":1,"x":1,"y":5,"life":1}])"},
        {"a stage without monsters", "3", "wait 0\n", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Play({"--stage", c.stage, "--seed", "2", "--script", WriteFile("monsters.script", c.script),
                               "--trace"});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.json["monsters"], Json::parse(c.monsters));
        std::vector<std::string> keys;
        for (const auto& [key, value] : r.json.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"result", "remainClickCount", "turns", "board", "items", "gold",
                                                  "monsters", "tutorial", "log"}));
        EXPECT_EQ(r.json["tutorial"], Json::parse(R"({"steps":0,"finished":false})"));
    }
}

TEST_F(PlayTest, AnItemTheBarLacksStopsTheScriptAtItsLine) {
    struct Case {
        const char* name;
        const char* items;  // null: --memory, a fresh player
        const char* script;
        const char* err;
        int clicks;          // the clicks played before the line
        const char* after;   // the item list after the attempt
    };
    // Shipped stage 2 with seed 11.
    const Case cases[] = {
        {"a fresh player has only the skills", nullptr, "click 0 4\nitem minescope\nclick 1 4\n",
         "deepfold-cli play: script line 2: the item bar holds no minescope\n", 1,
         R"([{"itemid":1,"itemcount":1},{"itemid":2,"itemcount":1}])"},
        {"no items at all", "[]", "item check\n", "deepfold-cli play: script line 1: the item bar holds no check\n", 0,
         "[]"},
        {"the lines before it are played", R"([{"itemid":4,"itemcount":3}])",
         "item hline\nclick 0 4\n# and then\nitem Explode\n",
         "deepfold-cli play: script line 4: the item bar holds no Explode\n", 0, R"([{"itemid":4,"itemcount":2}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words{"--data", PlainData(), "--stage", "2", "--seed", "11", "--script",
                                       WriteFile("item.script", c.script)};
        if (c.items) {
            const auto profile = TempPath("profile-lacks");
            std::filesystem::remove_all(profile);
            SeedProfile(profile, 0, c.items);
            words.insert(words.end(), {"--profile", profile.string()});
        }
        const Result r = Play(words);
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.err, c.err);
        // The stage is still ended, and what it did so far reported.
        ASSERT_FALSE(r.json.is_discarded()) << r.out;
        ASSERT_TRUE(r.json["result"].is_object());
        EXPECT_EQ(r.json["result"]["success"], false);
        EXPECT_EQ(r.json["result"]["clickCount"], c.clicks);
        EXPECT_EQ(r.json["items"], Json::parse(c.after));
    }
}

TEST_F(PlayTest, AMineScopeUseTakesAUnitThenGold) {
    // Shipped stage 2 with seed 11: gems lie under (1, 3) and (3, 3).
    const std::string script = WriteFile("scope.script", "item minescope\nclick 1 3\nitem minescope\nclick 3 3\n");
    // The stage as it starts, nothing done: its whole allowance of clicks.
    const Result fresh = Play({"--data", PlainData(), "--stage", "2", "--seed", "11", "--script",
                               WriteFile("none.script", "wait 0\n"), "--memory"});
    ASSERT_EQ(fresh.rc, 0) << fresh.err;
    struct Case {
        const char* name;
        const char* items;
        const char* after;
        bool paid;  // the second use was bought with gold
    };
    const Case cases[] = {
        {"units for both", R"([{"itemid":3,"itemcount":3}])", R"([{"itemid":3,"itemcount":1}])", false},
        {"a unit for the first", R"([{"itemid":3,"itemcount":1}])", R"([{"itemid":3,"itemcount":0}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profile = TempPath(std::string("profile-scope-") + (c.paid ? "paid" : "units"));
        SeedProfile(profile, 500, c.items);
        const Result r = Play({"--data", PlainData(), "--stage", "2", "--seed", "11", "--script", script, "--profile",
                               profile.string()});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.json["items"], Json::parse(c.after));
        if (c.paid)
            EXPECT_LT(r.json["gold"].get<int>(), 500);
        else
            EXPECT_EQ(r.json["gold"], 500);
        // The scope shows each gem and leaves its cell closed; no click is spent.
        for (const int x : {1, 3}) {
            const Json& cell = r.json["board"][1][x];
            EXPECT_EQ(cell["type"], "CT_GEM");
            EXPECT_EQ(cell["open"], false);
            EXPECT_EQ(cell["checked"], true);
        }
        EXPECT_EQ(r.json["remainClickCount"], fresh.json["remainClickCount"]);
    }
    // A fresh player starts with the two skills and no gold.
    EXPECT_EQ(fresh.json["items"], Json::parse(R"([{"itemid":1,"itemcount":1},{"itemid":2,"itemcount":1}])"));
    EXPECT_EQ(fresh.json["gold"], 0);
}

TEST_F(PlayTest, AProfileKeepsWhatTheStageSavedAndTheNextRunGoesOnFromIt) {
    const auto profile = TempPath("profile");
    SeedProfile(profile, 300);
    const std::vector<std::string> words{"--data",   FixtureData(), "--stage", "2", "--seed", "3", "--script",
                                         Fixture("sale-bought.script").string(), "--profile", profile.string()};
    const Result first = Play(words);
    ASSERT_EQ(first.rc, 0) << first.err;
    EXPECT_EQ(first.json["result"]["buyClickCount"], 1);

    auto stored = [&] {
        engine::SqlitePrefsStore store(profile);
        std::map<std::string, Json> values;
        for (const auto& [key, value] : store.LoadAll())
            if (const std::string* text = std::get_if<std::string>(&value))
                values[key] = Json::parse(*text, nullptr, false);
        return values;
    };
    {
        const auto values = stored();
        // The sale's 250 gold, and its mine scope among the player's items.
        EXPECT_EQ(values.at("player")["gold"], 50);
        EXPECT_EQ(values.at("itemlist"), Json::parse(R"([{"itemid":3,"itemcount":1}])"));
    }
    // 50 gold no longer pays for the offer: the sale is declined and the gold stays.
    const Result second = Play(words);
    ASSERT_EQ(second.rc, 0) << second.err;
    EXPECT_EQ(second.json["result"]["buyClickCount"], 0);
    EXPECT_EQ(stored().at("player")["gold"], 50);
}

TEST_F(PlayTest, WithoutAProfileNothingOfThePlayersOwnIsTouched) {
    const testsupport::PlayerHome home(TempPath("own"));
    const Result r = Play({"--stage", "1", "--seed", "1", "--bot"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.Profile()));
}

}  // namespace
