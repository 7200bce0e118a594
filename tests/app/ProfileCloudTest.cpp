// deepfold-cli profile cloud-save / cloud-load: the whole save from one profile to another through
// a saved-games folder, run by the game itself on the headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/Cli.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Drives cli::Run inside the test process and checks its exit status, stdout and stderr. Each test
// gets two profile folders and a path for the cloud folder, under one temporary root. Run empties
// both streams before a command, so a test must look at one command's output before it starts the
// next. A transfer that fails gives exit status 1, while bad arguments give 2.
class ProfileCloudTest : public ::testing::Test {
protected:
    // Only the two profiles are made, because a profile folder that does not exist is refused as a
    // bad argument. The cloud folder is left out on purpose: the first test saves into a path that
    // is not there yet, and the second puts a plain file at it.
    void SetUp() override {
        fs::create_directories(a_);
        fs::create_directories(b_);
    }
    int Run(const std::vector<std::string>& words) {
        out.str("");
        err.str("");
        return cli::Run(words, out, err);
    }
    // Get goes through Run, so it replaces whatever out and err held. The text comes back with the
    // newline the command prints. The check is an EXPECT because a fatal ASSERT cannot be used in
    // a function that returns a value.
    std::string Get(const fs::path& profile, const std::string& key) {
        EXPECT_EQ(Run({"profile", "get", key, "--profile", profile.string()}), 0) << err.str();
        return out.str();
    }

    // root_ must stay above the paths: members are initialised in the order they are declared, and
    // the three below read root_.Path().
    testsupport::TempFolder root_{"profile-cloud"};
    const fs::path a_ = root_.Path() / "a";
    const fs::path b_ = root_.Path() / "b";
    const fs::path cloud_ = root_.Path() / "saved-games";
    std::ostringstream out, err;
};

TEST_F(ProfileCloudTest, ASaveSentFromOneProfileIsTakenByAnother) {
    // The value is itself JSON text, stored under the key as one string. That is why the checks
    // below parse twice: once for the save, once for the player inside it.
    const std::string player =
        R"({"level":12,"gold":500,"removeads":false,"rating":false,"refusecount":0,"adscount":3,"adsregentime":0})";
    ASSERT_EQ(Run({"profile", "set", "saveddate", "2026-03-07 09:05:04", "--profile", a_.string()}), 0);
    ASSERT_EQ(Run({"profile", "set", "player", player, "--profile", a_.string()}), 0);
    ASSERT_EQ(Run({"profile", "set", "stagelist0", R"([{"stage":3,"score":420,"stars":2}])", "--profile", a_.string()}),
              0);

    ASSERT_EQ(Run({"profile", "cloud-save", "--profile", a_.string(), "--cloud", cloud_.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), "cloud-save: done\n");
    EXPECT_EQ(err.str(), "");
    std::ifstream in(cloud_ / "saveddata");
    // With exceptions turned off, text that does not parse gives a discarded value, for which
    // is_object() is false. A missing or broken file thus ends the test at the next assertion
    // instead of throwing.
    const auto sent = nlohmann::ordered_json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    ASSERT_TRUE(sent.is_object());
    // sent is const, and operator[] on a const object needs the key to be there, so contains comes
    // first. The string check guards get<std::string>(), which throws on another kind.
    ASSERT_TRUE(sent.contains("player") && sent["player"].is_string());
    EXPECT_EQ(nlohmann::ordered_json::parse(sent["player"].get<std::string>())["gold"], 500);
    // Unlike the player, the stage list is compared as a whole string, so it has to arrive with
    // the same order of fields and the same spacing.
    EXPECT_EQ(sent["stagelist0"], R"([{"stage":3,"score":420,"stars":2}])");

    // Nothing has been written to b_ before this, so the values read from it below can only have
    // come through the cloud folder.
    ASSERT_EQ(Run({"profile", "cloud-load", "--profile", b_.string(), "--cloud", cloud_.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), "cloud-load: done\n");
    // The newline at the end of Get's text does no harm here, since JSON allows white space after
    // the value.
    const auto taken = nlohmann::ordered_json::parse(Get(b_, "player"), nullptr, false);
    ASSERT_TRUE(taken.is_object());
    EXPECT_EQ(taken["level"], 12);
    EXPECT_EQ(taken["gold"], 500);
    EXPECT_EQ(Get(b_, "stagelist0"), "[{\"stage\":3,\"score\":420,\"stars\":2}]\n");
}

TEST_F(ProfileCloudTest, AFailedTransferIsOneLineAndExitOne) {
    // Nothing saved yet: the service finds no saved game.
    EXPECT_EQ(Run({"profile", "cloud-load", "--profile", b_.string(), "--cloud", cloud_.string()}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "deepfold-cli profile cloud-load: the saved-games service in '" + cloud_.string() +
                             "' failed: not found\n");

    // A file where the folder should be: the save cannot be written.
    std::ofstream(cloud_) << "in the way";
    EXPECT_EQ(Run({"profile", "cloud-save", "--profile", a_.string(), "--cloud", cloud_.string()}), 1);
    EXPECT_EQ(out.str(), "");
    // rfind with position 0 tests for a prefix: it gives 0 only if the text starts with it. The
    // reason after "failed: " is left open, so the check does not depend on its wording.
    EXPECT_EQ(err.str().rfind("deepfold-cli profile cloud-save: the saved-games service in '" + cloud_.string() +
                                  "' failed: ",
                              0),
              0u)
        << err.str();
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

TEST_F(ProfileCloudTest, ASavedGameThatIsNoSaveIsRefusedWithItsReason) {
    fs::create_directories(cloud_);
    // Two million characters of balanced brackets, so the text is well-formed JSON and only its
    // depth can be the ground for refusal. A reader that called itself once per level could run
    // out of stack here.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const fs::path elsewhere = root_.Path() / "elsewhere";
    // The link's target holds a player that reads well, so the link case cannot pass merely
    // because the content is bad.
    std::ofstream(elsewhere) << R"({"player":"{\"level\":9}"})";
    struct Case {
        const char* name;
        std::string text;  // what the file holds
        // The end of the expected line, after the folder's name. A text that starts with "failed"
        // also picks the wording that names the service instead of the saved game.
        std::string why;
    };
    const Case cases[] = {
        {"empty", "", "is not a save of this game (it is empty)"},
        {"not JSON", "saveddata?", "is not a save of this game (it is not JSON)"},
        {"an array", "[1,2]", "is not a save of this game (it is not a JSON object)"},
        {"a million deep", deep, "is not a save of this game (it nests deeper than 64 levels)"},
        {"no player", R"({"saveddate":"x"})", "is not a save of this game (it holds no readable \"player\")"},
        {"a link out of the folder", "", "failed: a symbolic link, not a saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left; on the first round there is nothing, which is no
        // error. fs::remove takes away a link itself and not its target, and create_symlink would
        // throw if the name were still in use.
        fs::remove(cloud_ / "saveddata");
        // name is a plain char pointer, so it is turned into a string to compare the text and not
        // the addresses.
        if (std::string(c.name) == "a link out of the folder")
            fs::create_symlink(elsewhere, cloud_ / "saveddata");
        else
            std::ofstream(cloud_ / "saveddata", std::ios::binary) << c.text;
        EXPECT_EQ(Run({"profile", "cloud-load", "--profile", b_.string(), "--cloud", cloud_.string()}), 1);
        EXPECT_EQ(out.str(), "");
        const std::string service = c.why.starts_with("failed") ? "the saved-games service in '" : "the saved game in '";
        EXPECT_EQ(err.str(), "deepfold-cli profile cloud-load: " + service + cloud_.string() + "' " + c.why + "\n");
    }
    // A saved game past the size cap is not read at all.
    fs::remove(cloud_ / "saveddata");
    // 9 << 20 is 9437184 bytes, over the limit of 8388608 (8 << 20). Blanks alone are not JSON
    // either, so finding the size message shows that this limit is applied before the content is
    // judged.
    std::ofstream(cloud_ / "saveddata", std::ios::binary) << std::string(9 << 20, ' ');
    EXPECT_EQ(Run({"profile", "cloud-load", "--profile", b_.string(), "--cloud", cloud_.string()}), 1);
    EXPECT_NE(err.str().find("failed: larger than 8388608 bytes"), std::string::npos) << err.str();
}

TEST_F(ProfileCloudTest, BadArgumentsAreRefusedBeforeTheGameStarts) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"profile", "cloud-save", "now"}, "deepfold-cli profile cloud-save: unknown argument 'now' (see --help)\n"},
        {{"profile", "cloud-load", "--cloud"}, "deepfold-cli profile cloud-load: --cloud needs a value (see --help)\n"},
        {{"profile", "cloud-save", "--memory"},
         "deepfold-cli profile cloud-save: unknown argument '--memory' (see --help)\n"},
        {{"profile", "cloud-load", "--profile", "/nonexistent/profile"},
         "deepfold-cli profile cloud-load: profile folder '/nonexistent/profile' does not exist\n"},
    };
    for (const auto& [words, line] : cases) {
        // The last word labels a failure, as it is the argument that differs from case to case.
        SCOPED_TRACE(words.back());
        EXPECT_EQ(Run(words), 2);
        EXPECT_EQ(err.str(), line);
        EXPECT_EQ(out.str(), "");
    }
    for (const char* sub : {"cloud-save", "cloud-load"}) {
        SCOPED_TRACE(sub);
        ASSERT_EQ(Run({"profile", sub, "--help"}), 0);
        // The blank after the sub-command makes sure that the whole name is matched and not just
        // the start of a longer one.
        EXPECT_EQ(out.str().rfind(std::string("usage: deepfold-cli profile ") + sub + " ", 0), 0u);
    }
}

}  // namespace
