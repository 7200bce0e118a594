// deepfold-cli render: every scene reaches a PNG of the asked size, and bad requests are refused
// with one line before anything is drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/cli/Cli.h"
#include "app/cli/GameSession.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the render command in process and checks its exit status, its messages and the PNG it
// writes. Render puts "render" before the given words and returns the results as a RenderRun,
// while ReadPngSize reads the picture's size from the file's header without decoding it.
// RenderTest supplies a temporary folder for pictures, scripts and profiles. One test starts the
// installed program through the shell instead, since handing over to another program cannot be
// seen from inside cli::Run.
struct RenderRun {
    int rc = -1;
    std::string out;
    std::string err;
};

// The streams are local, so each call returns its own output and earlier results stay valid. words
// is a copy, so the callers' tables are not changed.
RenderRun Render(std::vector<std::string> words) {
    words.insert(words.begin(), "render");
    std::ostringstream out, err;
    RenderRun r;
    r.rc = cli::Run(words, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size in a PNG's header (signature, then the IHDR chunk), or none when it is not a PNG.
std::optional<PngSize> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height at 4 each. So the type starts at 12, the width at 16 and the height at
    // 20.
    unsigned char head[24] = {};
    // A read that comes up short sets the stream's fail state, so a missing, empty or cut-off file
    // ends here and head is not examined.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        return std::nullopt;
    // PNG numbers have their highest byte first: 00 00 05 00 gives 5 << 8 = 1280. Each byte is
    // widened to 32 unsigned bits before the shift, as a byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : temp_("render") {}
    std::filesystem::path TempPath(const std::string& name) const { return temp_.Path() / name; }
    // The stream is a temporary, so the text is on disk before the path is returned. Writing in
    // binary keeps the newlines as given.
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(TempPath(name), std::ios::binary) << text;
        return TempPath(name).string();
    }

private:
    testsupport::TempFolder temp_;
};

TEST_F(RenderTest, EverySceneIsDrawnAtTheAskedSize) {
    const std::string script = WriteFile("stage.script", "click 2 2\nwait 0.5\n");
    struct Case {
        std::vector<std::string> words;
        std::string size;
        PngSize expected;
    };
    // The expected size is written out next to the text form, so the test does not repeat the
    // command's own parsing. The 72x200 case gives no --stage, so a stage must be drawn without
    // one too.
    const Case cases[] = {
        {{"--scene", "entry"}, "90x160", {90, 160}},
        {{"--scene", "map"}, "90x160", {90, 160}},
        {{"--scene", "stage", "--stage", "1"}, "90x160", {90, 160}},
        {{"--scene", "stage", "--stage", "1", "--script", script}, "90x160", {90, 160}},
        {{"--scene", "result", "--stage", "1"}, "90x160", {90, 160}},
        // Wider than 9:16 (the backdrop at the sides) and taller (more world shows).
        {{"--scene", "map"}, "160x90", {160, 90}},
        {{"--scene", "stage"}, "72x200", {72, 200}},
        // The stage's windows and banners.
        {{"--scene", "stage", "--window", "language"}, "90x160", {90, 160}},
        {{"--scene", "stage", "--window", "sale"}, "90x160", {90, 160}},
        {{"--scene", "stage", "--banner", "complete"}, "90x160", {90, 160}},
        {{"--scene", "map", "--window", "quit"}, "90x160", {90, 160}},
    };
    // A number in each file name keeps a picture from an earlier case from passing for one that
    // was not drawn.
    int n = 0;
    for (const Case& c : cases) {
        const std::string out = TempPath("scene-" + std::to_string(n++) + ".png").string();
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--seed", "3", "--size", c.size, "--out", out});
        SCOPED_TRACE(testing::PrintToString(words));
        const RenderRun r = Render(words);
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto size = ReadPngSize(out);
        // The optional is read just below, so the test has to stop here if it is empty.
        ASSERT_TRUE(size) << out << " is not a PNG";
        EXPECT_EQ(size->width, c.expected.width);
        EXPECT_EQ(size->height, c.expected.height);
    }
}

// A window or banner asked for is on the picture: each differs from the stage or map drawn without it.
TEST_F(RenderTest, TheAskedWindowOrBannerIsOnThePicture) {
    // Returns the bytes of the whole file. Seed and size are the same for each picture, so that a
    // difference comes from the window or banner asked for. The status is checked with EXPECT
    // because the lambda returns a value; that check also matters since a failed run would give an
    // empty string, which differs from the base picture as well.
    const auto draw = [this](const std::string& name, std::vector<std::string> words) {
        const std::string out = TempPath(name + ".png").string();
        words.insert(words.end(), {"--seed", "3", "--size", "90x160", "--out", out});
        const RenderRun r = Render(words);
        EXPECT_EQ(r.rc, 0) << name << ": " << r.err;
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string stage = draw("stage", {"--scene", "stage", "--stage", "3"});
    const std::string map = draw("map", {"--scene", "map"});
    // Against an empty base picture any drawn one would count as different, and the loops below
    // would prove nothing.
    ASSERT_FALSE(stage.empty());
    // Compared with != inside EXPECT_TRUE, because EXPECT_NE would print both PNG files byte by
    // byte on failure.
    for (const char* w : {"goal", "pause", "shop", "options", "language", "rating", "sale"})
        EXPECT_TRUE(draw(std::string("window-") + w, {"--scene", "stage", "--stage", "3", "--window", w}) != stage)
            << w;
    for (const char* b : {"mine", "good", "great", "perfect", "outofmoves", "finish", "complete"})
        EXPECT_TRUE(draw(std::string("banner-") + b, {"--scene", "stage", "--stage", "3", "--banner", b}) != stage)
            << b;
    EXPECT_TRUE(draw("quit", {"--scene", "map", "--window", "quit"}) != map);
}

TEST_F(RenderTest, TheDefaultPictureIsTheGamesOwnSize) {
    const std::string out = TempPath("entry.png").string();
    // No --size is given, so this is the place that fixes the default of 720x1280.
    const RenderRun r = Render({"--scene", "entry", "--out", out});
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto size = ReadPngSize(out);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 720u);
    EXPECT_EQ(size->height, 1280u);
}

// deepfold-cli itself does not draw: it hands render over to the program beside it that does, and
// that program's picture and exit status are its own.
TEST_F(RenderTest, DeepfoldCliHandsRenderToTheDrawingProgram) {
    const std::string out = TempPath("handed.png").string();
    // The command goes through a shell, so the paths are put in single quotes to survive blanks.
    const std::string cli = std::string("'") + DEEPFOLD_BIN_DIR + "/deepfold-cli' render ";
    const int drawn = std::system((cli + "--scene entry --size 90x160 --out '" + out + "' >/dev/null").c_str());
    // std::system returns a wait status, not an exit status. WEXITSTATUS has meaning only if the
    // process ended by itself, so WIFEXITED is checked first.
    ASSERT_TRUE(WIFEXITED(drawn));
    EXPECT_EQ(WEXITSTATUS(drawn), 0);
    const auto size = ReadPngSize(out);
    ASSERT_TRUE(size) << out << " is not a PNG";
    EXPECT_EQ(size->width, 90u);
    // An unknown scene must come back as 2 through the first program, which shows that the status
    // is passed on for failures as well as for success.
    const int refused = std::system((cli + "--scene shop --out '" + out + "' 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(refused));
    EXPECT_EQ(WEXITSTATUS(refused), 2);
}

TEST_F(RenderTest, BadRequestsAreRefusedWithOneLine) {
    const std::string out = TempPath("bad.png").string();
    // A click with one coordinate instead of two. It serves two cases: with --scene stage the
    // script's fault is named, with --scene result the option itself is refused.
    const std::string badScript = WriteFile("bad.script", "click 1\n");
    // This path is never written, so reading the script has to fail.
    const std::string missing = TempPath("none.script").string();
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The size cases cover both ends: "0x100" is a width of 0 and not a hex number, and 8193 is
    // one above the largest side. Where a case has several options, the expected text also fixes
    // which complaint is the one reported.
    const Case cases[] = {
        {{"--out", out}, "deepfold-cli render: --scene NAME is missing (see --help)\n"},
        {{"--scene", "shop", "--out", out},
         "deepfold-cli render: --scene 'shop' is not entry, map, stage or result (see --help)\n"},
        {{"--scene", "map"}, "deepfold-cli render: --out FILE.png is missing (see --help)\n"},
        {{"--scene", "stage", "--stage", "0", "--out", out},
         "deepfold-cli render: --stage '0' is not a stage number (1 or more)\n"},
        {{"--scene", "map", "--stage", "2", "--out", out},
         "deepfold-cli render: --stage goes with --scene stage or result, or the map's brief or tip window\n"},
        {{"--scene", "map", "--window", "tip", "--stage", "2", "--out", out},
         "deepfold-cli render: stage 2 has no tip (the briefing table names none)\n"},
        {{"--scene", "result", "--script", badScript, "--out", out},
         "deepfold-cli render: --script goes with --scene stage\n"},
        {{"--scene", "stage", "--script", badScript, "--out", out},
         "deepfold-cli render: script line 1: click needs X Y\n"},
        {{"--scene", "stage", "--script", missing, "--out", out},
         "deepfold-cli render: cannot read the script '" + missing + "'\n"},
        {{"--scene", "map", "--size", "720", "--out", out},
         "deepfold-cli render: --size '720' is not WIDTHxHEIGHT (1 to 8192 pixels each)\n"},
        {{"--scene", "map", "--size", "0x100", "--out", out},
         "deepfold-cli render: --size '0x100' is not WIDTHxHEIGHT (1 to 8192 pixels each)\n"},
        {{"--scene", "map", "--size", "8193x100", "--out", out},
         "deepfold-cli render: --size '8193x100' is not WIDTHxHEIGHT (1 to 8192 pixels each)\n"},
        {{"--scene", "map", "--size", "10x-5", "--out", out},
         "deepfold-cli render: --size '10x-5' is not WIDTHxHEIGHT (1 to 8192 pixels each)\n"},
        {{"--scene", "map", "--out", out, "--frames", "3"},
         "deepfold-cli render: unknown argument '--frames' (see --help)\n"},
        {{"--scene", "map", "--out", out, "--profile", TempPath("p").string(), "--memory"},
         "deepfold-cli render: --profile and --memory exclude each other\n"},
        {{"--scene", "stage", "--stage", "99999", "--size", "9x16", "--out", out},
         "deepfold-cli render: stage 99999 is not in the level table (it has stages 1 to "},
        {{"--scene", "map", "--window", "bank", "--out", out},
         "deepfold-cli render: --window 'bank' is not a window of the map (shop, options, language, rating, quit, "
         "achievements, leaderboard, brief, tip)\n"},
        {{"--scene", "stage", "--window", "brief", "--out", out},
         "deepfold-cli render: --window 'brief' is not a window of the stage (goal, pause, shop, options, language, "
         "rating, sale)\n"},
        {{"--scene", "result", "--window", "shop", "--out", out},
         "deepfold-cli render: --window goes with --scene map or stage\n"},
        {{"--scene", "map", "--banner", "mine", "--out", out}, "deepfold-cli render: --banner goes with --scene stage\n"},
        {{"--scene", "stage", "--banner", "wow", "--out", out},
         "deepfold-cli render: --banner 'wow' is not a banner of the stage (mine, good, great, perfect, outofmoves, "
         "finish, complete)\n"},
        {{"--scene", "stage", "--window", "pause", "--banner", "mine", "--out", out},
         "deepfold-cli render: --banner and --window exclude each other\n"},
        {{"--scene", "stage", "--script", WriteFile("wait.script", "wait 1\n"), "--window",
          "goal", "--out", out},
         "deepfold-cli render: --window goal is the stage's start and goes without --script\n"},
        {{"--scene", "map", "--language", "ko", "--out", out},
         "deepfold-cli render: --language 'ko' is not a language code (1 or more)\n"},
        {{"--scene", "map", "--language", "13", "--size", "9x16", "--out", out},
         "deepfold-cli render: --language 13 is not a language of the language table (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const RenderRun r = Render(c.words);
        EXPECT_EQ(r.rc, 2);
        // A text without a newline at its end is only the start of the expected line. The stage
        // 99999 case uses this, so the test does not depend on how many stages the level table
        // has.
        if (c.err.ends_with('\n'))
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        // All cases share one output path, so a picture written by any of them would also fail
        // those after it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(RenderTest, WithAProfileTheResultDrawnIsKeptAsThePlayersRecord) {
    // The folder is only named here and not created, so render has to make it, unlike the profile
    // sub-commands, which refuse a folder that is missing.
    const std::string profile = TempPath("profile").string();
    const RenderRun r = Render({"--scene", "result", "--seed", "3", "--size", "9x16", "--profile", profile, "--out",
                               TempPath("result.png").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::ostringstream err;
    // A second session on the same folder stands for the next start of the game: the record it
    // finds must have been read from the profile. The --profile argument has to win over the
    // Memory default passed to Configure.
    cli::GameSession again("test");
    ASSERT_TRUE(again.Configure(cli::Args({"--profile", profile}), err, cli::GameSession::DefaultProfile::Memory));
    ASSERT_TRUE(again.Start(err)) << err.str();
    // The render above gave no --stage, so this lookup also expects stage 1 to be the default. The
    // null check has to come before the score is read.
    const StageSimpleInfo* kept = again.Manager()->GetStageResult(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->score_, 0);
}

TEST_F(RenderTest, APictureThatCannotBeWrittenSaysSo) {
    // The folder in the path does not exist, so the file cannot be opened for writing.
    const std::string out = (TempPath("no-such-folder") / "map.png").string();
    const RenderRun r = Render({"--scene", "entry", "--size", "9x16", "--out", out});
    // The request itself is well formed, so the status is 1 and not the 2 given for bad arguments.
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.starts_with("deepfold-cli render: ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Nothing may be left at the path, so the command must not have created the folder on its own
    // either.
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
