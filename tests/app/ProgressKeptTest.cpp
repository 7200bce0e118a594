// The tools never lose the player's progress without saying so: a profile that refuses every save
// fails the run, and a damaged store or an unreadable key is named in one line.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/cli/Cli.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Plays, renders and reads profiles through cli::Run while the preference store is locked, damaged
// or partly unreadable, and checks that stderr says so in a single line. Each test puts the store
// into its bad state, runs the game on it, then checks the exit status and messages. Run adds the
// same profile and data folders to each command, so what one command leaves in the store is there
// for the next. Only the refused save fails its run; the other two faults are reported and the run
// still succeeds.
std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class ProgressKeptTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> words) {
        words.insert(words.end(), {"--profile", profile_.Path().string(), "--data", kData});
        out_.str("");
        err_.str("");
        return cli::Run(words, out_, err_);
    }
    // One run of the game, so the profile holds a save.
    void Played() { ASSERT_EQ(Run({"play", "--stage", "1", "--bot", "--seed", "3"}), 0) << err_.str(); }
    fs::path Store() const { return profile_.Path() / engine::SqlitePrefsStore::kFileName; }

    const std::string kData = std::string(DEEPFOLD_SOURCE_DIR) + "/data";
    testsupport::TempFolder profile_{"progress"};
    std::ostringstream out_, err_;
};

TEST_F(ProgressKeptTest, AProfileLockedByAnotherProgramFailsTheRunWithOneLine) {
    // Creates the store with a save in it. Without this, sqlite3_open below would make a new,
    // empty file, and the run would not start from saved progress.
    Played();
    // Another program holds the write lock for the whole run: reading works, every save is refused.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, whereas a plain BEGIN would take none until its
    // first statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The status is kept and checked later, so that the lock is released and the connection closed
    // before any assertion can end the test.
    const int rc = Run({"play", "--stage", "1", "--bot", "--seed", "3"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(Lines(err_.str()), 1u) << err_.str();
    EXPECT_NE(err_.str().find("deepfold-cli play: the progress of this run could not be saved: the profile '" +
                              Store().string() + "' refused"),
              std::string::npos)
        << err_.str();
    EXPECT_NE(out_.str().find("\"result\""), std::string::npos) << "the run's report is still printed";
}

TEST_F(ProgressKeptTest, ADamagedStoreMovedAsideIsNamedInOneLine) {
    // The text does not begin with the header of an SQLite file, so SQLite will not open it as a
    // database. The test skips Played, so this file is the first thing in the profile.
    std::ofstream(Store(), std::ios::binary) << "not a database at all, just forty-odd bytes of text";
    EXPECT_EQ(Run({"render", "--scene", "map", "--out", (profile_.Path() / "map.png").string()}), 0);
    EXPECT_EQ(Lines(err_.str()), 1u) << err_.str();
    EXPECT_TRUE(err_.str().starts_with("deepfold-cli render: Preference store '" + Store().string() + "' cannot be used ("))
        << err_.str();
    // Only the start of the new name is compared, as the part after "broken-" is not fixed here.
    EXPECT_NE(err_.str().find("; moved it to 'prefs.sqlite3.broken-"), std::string::npos) << err_.str();
}

TEST_F(ProgressKeptTest, AnUnreadableKeyIsNamedInOneLineAndTheRestOfTheProgressPlaysOn) {
    Played();
    // The JSON is cut off after the colon. set stores strings without checking them, so it accepts
    // this, and only the game stumbles over it.
    ASSERT_EQ(Run({"profile", "set", "quest", "{\"highscore\":"}), 0) << err_.str();
    ASSERT_EQ(Run({"profile", "get", "itemlist"}), 0);
    // A copy, because the next Run empties out_. It is compared after the damaged run, to show
    // that the other keys are untouched.
    const std::string items = out_.str();
    std::ofstream(profile_.Path() / "giveup") << "giveup\n";
    EXPECT_EQ(Run({"play", "--stage", "1", "--script", (profile_.Path() / "giveup").string(), "--seed", "3"}), 0);
    // The whole line is compared, including the time in the new key's name, so the run must
    // produce the same time whenever the test is run.
    EXPECT_EQ(err_.str(), "deepfold-cli play: the saved progress has unreadable parts: \"quest\" (not JSON) kept as "
                          "\"quest.damaged-20250101-000000\"; those start afresh, the rest is kept\n");
    // The damaged text must survive unchanged under its new name, so that nothing the player had
    // is thrown away.
    EXPECT_EQ(Run({"profile", "get", "quest.damaged-20250101-000000"}), 0);
    EXPECT_EQ(out_.str(), "{\"highscore\":\n");
    EXPECT_EQ(Run({"profile", "get", "itemlist"}), 0);
    EXPECT_EQ(out_.str(), items);
}

}  // namespace
