// deepfold-cli profile on a profile folder of its own: show, get, set, the secure store, reset, bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/cli/Cli.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "services/util/SecurePlayerPrefs.h"
#include "tests/support/PlayerHome.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using larkspur::fennel::util::SecurePlayerPrefs;

// Runs the profile sub-commands in process on a temporary folder and compares their output with
// exact text. Run adds the folder and passes the words to RunAsIs, which empties out and err
// first, so they hold the last command's output only. Some tests also open the folder with
// SqlitePrefsStore, to check what was stored and not just what was printed. Exit status 1 stands
// for a request that could not be met, 2 for bad arguments. SecureKey sets the data folder for the
// whole process, not for one test.
const std::string kData = std::string(DEEPFOLD_SOURCE_DIR) + "/data";

// Counts newline characters, so a last line without one is not counted: "a\nb\n" gives 2 and "a"
// gives 0. A result of 1 therefore also shows that the message is ended properly.
std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class ProfileTest : public ::testing::Test {
protected:
    // The words with "--profile DIR" added.
    int Run(std::vector<std::string> words) {
        // words is a copy, so the constant case tables can be passed in. The option goes last,
        // which matters for a case that ends in "--data": the command then sees "--data --profile
        // DIR" and must not take "--profile" for the missing value.
        words.push_back("--profile");
        words.push_back(dir_.Path().string());
        return RunAsIs(words);
    }
    // Used directly by tests that leave --profile out or give a faulty one, since Run would add a
    // good one.
    int RunAsIs(const std::vector<std::string>& words) {
        out.str("");
        err.str("");
        return cli::Run(words, out, err);
    }
    // Overwrites out and err like any other run, so a test has to finish with the previous output
    // before it calls this.
    std::string Show() {
        EXPECT_EQ(Run({"profile", "show"}), 0) << err.str();
        return out.str();
    }
    // The preference key the secure store uses for `key`, under the shipped settings.
    static std::string SecureKey(const std::string& key) {
        // The folder has to be set before Encrypt is called, so that the key is made under the
        // same settings the command gets through --data kData. Otherwise the key would not match
        // the stored one.
        engine::Resources::SetDataFolder(kData);
        SecurePlayerPrefs::Reset();
        return SecurePlayerPrefs::Encrypt(key);
    }

    // googletest builds a new fixture object for each test, so every test starts with a profile
    // folder of its own.
    testsupport::TempFolder dir_{"profile"};
    std::ostringstream out, err;

private:
};

TEST_F(ProfileTest, SetStoresEachKindAndShowAndGetPrintThemAsStored) {
    ASSERT_EQ(Run({"profile", "set", "player", R"({"level":60,"gold":3})"}), 0) << err.str();
    ASSERT_EQ(Run({"profile", "set", "level", "-7", "--int"}), 0) << err.str();
    ASSERT_EQ(Run({"profile", "set", "volume", "0.1", "--float"}), 0) << err.str();
    ASSERT_EQ(Run({"profile", "set", "digits", "42"}), 0) << err.str();
    // This covers the last set only, because each run empties the streams.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");

    // The keys come out in alphabetical order, not in the order they were set. Quotes show the
    // kind: digits was stored as a string and prints as "42", while level prints as a bare -7.
    EXPECT_EQ(Show(), R"({"digits":"42","level":-7,"player":"{\"level\":60,\"gold\":3}","volume":0.1})"
                      "\n");
    // get prints a string raw, without outer quotes or escapes, so "42" the string looks just like
    // a number here. That is why the kinds are checked in the store below.
    const std::vector<std::pair<std::string, std::string>> gets{
        {"player", "{\"level\":60,\"gold\":3}\n"}, {"level", "-7\n"}, {"volume", "0.1\n"}, {"digits", "42\n"}};
    for (const auto& [key, text] : gets) {
        SCOPED_TRACE(key);
        ASSERT_EQ(Run({"profile", "get", key}), 0) << err.str();
        EXPECT_EQ(out.str(), text);
    }
    // What the game reads back has the kinds that were asked for.
    const auto stored = engine::SqlitePrefsStore(dir_.Path()).LoadAll();
    EXPECT_EQ(stored.at("level"), engine::PrefValue(-7));
    // The comparison needs 0.1f and not 0.1: the float nearest to 0.1 differs from the double
    // nearest to it. Although a float is kept, show and get print the short form 0.1.
    EXPECT_EQ(stored.at("volume"), engine::PrefValue(0.1f));
    EXPECT_EQ(stored.at("digits"), engine::PrefValue(std::string("42")));
}

TEST_F(ProfileTest, ShowOfAFreshProfileIsAnEmptyObjectAndGetOfAMissingKeyFails) {
    EXPECT_EQ(Show(), "{}\n");
    // A key that is not there gives 1, not 2: the command line was in order, but there was nothing
    // to print.
    EXPECT_EQ(Run({"profile", "get", "player"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "deepfold-cli profile get: no key 'player' in the profile\n");
}

TEST_F(ProfileTest, ResetDeletesEveryKey) {
    // Two kinds of value are stored first, so that the reset has to clear both.
    ASSERT_EQ(Run({"profile", "set", "a", "1", "--int"}), 0);
    ASSERT_EQ(Run({"profile", "set", "saveddate", "today"}), 0);
    ASSERT_EQ(Run({"profile", "reset"}), 0) << err.str();
    EXPECT_EQ(Show(), "{}\n");
    // Reads the store itself, so that the test does not rest on show alone.
    EXPECT_TRUE(engine::SqlitePrefsStore(dir_.Path()).LoadAll().empty());
}

TEST_F(ProfileTest, WithoutProfileThePlayersOwnFolderIsUsed) {
    // home has to live until the end of the test, as both commands below depend on it to find the
    // player's folder. They use RunAsIs, because Run would name a folder and the default would not
    // be tried.
    const testsupport::PlayerHome home(dir_.Path());
    ASSERT_EQ(RunAsIs({"profile", "set", "k", "v"}), 0) << err.str();
    EXPECT_TRUE(fs::exists(home.Profile() / "prefs.sqlite3"));
    ASSERT_EQ(RunAsIs({"profile", "get", "k"}), 0);
    EXPECT_EQ(out.str(), "v\n");
}

TEST_F(ProfileTest, SecureValuesRoundTripAndAreNotStoredInClear) {
    // Two UTF-8 characters of three bytes each, then a blank and a plain word, so the round trip
    // covers more than ASCII. The blank also ends the last hex escape, which would otherwise
    // swallow any hex digits after it.
    const std::string value = "\xEC\xA0\x9C\xEB\xAA\xA9 token";
    ASSERT_EQ(Run({"profile", "secure-set", "account", value, "--data", kData}), 0) << err.str();
    ASSERT_EQ(Run({"profile", "secure-get", "account", "--data", kData}), 0) << err.str();
    EXPECT_EQ(out.str(), value + "\n");

    const std::string shown = Show();
    EXPECT_EQ(shown.find("account"), std::string::npos);
    EXPECT_EQ(shown.find("token"), std::string::npos);
    // Shows that the entry is there under its enciphered name; without this, the two checks above
    // would also pass on an empty profile. It relies on Encrypt giving the same text for the same
    // key each time.
    EXPECT_NE(shown.find(SecureKey("account")), std::string::npos);

    EXPECT_EQ(Run({"profile", "secure-get", "nothing", "--data", kData}), 1);
    EXPECT_EQ(err.str(), "deepfold-cli profile secure-get: no secure key 'nothing' in the profile\n");
}

TEST_F(ProfileTest, SecureGetOfAValueThatDoesNotDecipherFailsInOneLine) {
    // A plain set under the enciphered name plants a value that secure-set did not write.
    // secure-get then finds the key and has to fail on the value, which is another path than the
    // missing key in the test above.
    ASSERT_EQ(Run({"profile", "set", SecureKey("account"), "not hex at all"}), 0) << err.str();
    EXPECT_EQ(Run({"profile", "secure-get", "account", "--data", kData}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("not hex"), std::string::npos) << err.str();
    EXPECT_EQ(Lines(err.str()), 1u);
}

TEST_F(ProfileTest, TheSecureStoreIsRefusedWithoutItsSettings) {
    // A data folder of its own, apart from the profile, holding nothing but a settings file with
    // an empty remoteConfig.
    testsupport::TempFolder data("profile-data");
    std::ofstream(data.Path() / "settings.json") << R"({"remoteConfig": {}})";
    EXPECT_EQ(Run({"profile", "secure-set", "k", "v", "--data", data.Path().string()}), 1);
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("the secure store is off"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"profile", "secure-get", "k", "--data", data.Path().string()}), 1);
    // The refused secure-set must leave nothing behind, not even a value stored in clear.
    EXPECT_EQ(Show(), "{}\n");
}

TEST_F(ProfileTest, BadArgumentsAreRefusedInOneLineAndChangeNothing) {
    // The number cases sit at the edges: 2147483648 is one above the largest 32-bit int, "1e" has
    // an exponent without digits, and nan and -inf are refused although common float parsers
    // accept them. An option given twice is an error; the last one does not win.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"profile", "nope"}, "deepfold-cli profile: unknown sub-command 'nope' (see --help)\n"},
        {{"profile", "get"}, "deepfold-cli profile get: KEY is missing (see --help)\n"},
        {{"profile", "get", "a", "b"}, "deepfold-cli profile get: unknown argument 'b' (see --help)\n"},
        {{"profile", "set", "k"}, "deepfold-cli profile set: VALUE is missing (see --help)\n"},
        {{"profile", "set", "k", "x", "--int"},
         "deepfold-cli profile set: 'x' is not a whole number from -2147483648 to 2147483647\n"},
        {{"profile", "set", "k", "2147483648", "--int"},
         "deepfold-cli profile set: '2147483648' is not a whole number from -2147483648 to 2147483647\n"},
        {{"profile", "set", "k", "1.5", "--int"},
         "deepfold-cli profile set: '1.5' is not a whole number from -2147483648 to 2147483647\n"},
        {{"profile", "set", "k", "1e", "--float"}, "deepfold-cli profile set: '1e' is not a decimal number\n"},
        {{"profile", "set", "k", "nan", "--float"}, "deepfold-cli profile set: 'nan' is not a decimal number\n"},
        {{"profile", "set", "k", "-inf", "--float"}, "deepfold-cli profile set: '-inf' is not a decimal number\n"},
        {{"profile", "set", "", "v"}, "deepfold-cli profile set: KEY is empty\n"},
        {{"profile", "show", "--data", "a", "--data", "b"},
         "deepfold-cli profile show: --data is given twice (see --help)\n"},
        {{"profile", "set", "k", "1", "--int", "--float"},
         "deepfold-cli profile set: --int and --float exclude each other (see --help)\n"},
        {{"profile", "show", "--bogus"}, "deepfold-cli profile show: unknown argument '--bogus' (see --help)\n"},
        {{"profile", "show", "--data"}, "deepfold-cli profile show: --data needs a value (see --help)\n"},
        {{"profile", "reset", "all"}, "deepfold-cli profile reset: unknown argument 'all' (see --help)\n"},
        {{"profile", "secure-get", "k", "--data", "/nonexistent/data"},
         "deepfold-cli: data folder '/nonexistent/data' does not exist\n"},
    };
    for (const auto& [words, line] : cases) {
        SCOPED_TRACE(words.back());
        // Run adds the --profile option to each case, so the folder is a good one and the refusal
        // is due to the case's own words.
        EXPECT_EQ(Run(words), 2);
        EXPECT_EQ(err.str(), line);
        EXPECT_EQ(out.str(), "");
    }
    // These go through RunAsIs, because the --profile that Run adds would hide the very thing they
    // test.
    EXPECT_EQ(RunAsIs({"profile"}), 2);
    EXPECT_EQ(err.str(), "deepfold-cli profile: a sub-command is needed (see --help)\n");
    EXPECT_EQ(RunAsIs({"profile", "show", "--profile"}), 2);
    EXPECT_EQ(err.str(), "deepfold-cli profile show: --profile needs a value (see --help)\n");
    EXPECT_EQ(RunAsIs({"profile", "show", "--profile", "/nonexistent/profile"}), 2);
    EXPECT_EQ(err.str(), "deepfold-cli profile show: profile folder '/nonexistent/profile' does not exist\n");
    // A mistyped folder must not be created by the command that refuses it.
    EXPECT_FALSE(fs::exists("/nonexistent/profile"));
    // Many cases above try to set a key on this same profile, so an empty object shows that none
    // of them stored anything.
    EXPECT_EQ(Show(), "{}\n");
}

TEST_F(ProfileTest, EverySubCommandHasItsHelp) {
    ASSERT_EQ(RunAsIs({"profile", "--help"}), 0);
    for (const char* sub : {"show", "get", "set", "secure-get", "secure-set", "reset"}) {
        SCOPED_TRACE(sub);
        // Reads the general help left in out by the run above, so this loop must end before the
        // next one starts running commands. The blanks around the name keep "get" from matching
        // inside "secure-get" and "set" inside "reset".
        EXPECT_NE(out.str().find(std::string("  ") + sub + " "), std::string::npos);
    }
    for (const char* sub : {"show", "get", "set", "secure-get", "secure-set", "reset"}) {
        SCOPED_TRACE(sub);
        const std::string before = out.str();
        ASSERT_EQ(RunAsIs({"profile", sub, "--help"}), 0);
        EXPECT_EQ(out.str().rfind(std::string("usage: deepfold-cli profile ") + sub + " ", 0), 0u) << out.str();
        EXPECT_NE(out.str().find("exit status"), std::string::npos);
    }
    ASSERT_EQ(RunAsIs({"--help"}), 0);
    EXPECT_NE(out.str().find("  profile "), std::string::npos);
}

}  // namespace
