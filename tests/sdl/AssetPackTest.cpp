/*
 * Checks how the asset folder is chosen and how its font list is read. Locate is tried on real
 * folders in a temporary directory, because its answer depends on what exists on disk. The list is
 * parsed first from a handwritten file and then from the project's own, whose families are passed
 * on to a FontStack to see that each one is found.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/FontStack.h"
#include "tests/support/TempFolder.h"

using engine::sdl::AssetPack;

class AssetPackTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp_{"pack"};
    // Initialised from temp_, so it has to stay declared after it.
    const std::filesystem::path dir_ = temp_.Path();
};

TEST_F(AssetPackTest, TheGivenPackThenTheOneBesideTheDataThenTheBuiltInOne) {
    std::filesystem::create_directories(dir_ / "game" / "data");
    std::filesystem::create_directories(dir_ / "game" / "assets");
    std::filesystem::create_directories(dir_ / "bare" / "data");
    const std::filesystem::path builtIn = "/built/in/assets";
    const struct {
        // In the third case the data path ends in a slash, which gives it an empty last component;
        // taking the parent of that path once would give data itself instead of game.
        std::filesystem::path given, data, expected;
    } cases[] = {
        {dir_ / "mine", dir_ / "game" / "data", dir_ / "mine"},
        {"", dir_ / "game" / "data", dir_ / "game" / "assets"},
        {"", dir_ / "game" / "data/", dir_ / "game" / "assets"},
        {"", dir_ / "bare" / "data", builtIn},
        {"", "", builtIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.string() + " | " + c.data.string());
        const AssetPack pack = AssetPack::Locate(c.given, c.data, builtIn);
        EXPECT_EQ(pack.root, c.expected);
    }
    const AssetPack pack{dir_};
    EXPECT_EQ(pack.sprites(), dir_ / "sprites");
    EXPECT_EQ(pack.sounds(), dir_ / "sounds");
    EXPECT_EQ(pack.fonts(), dir_ / "fonts.txt");
}

TEST_F(AssetPackTest, FontFamiliesSkipCommentsAndBlankLines) {
    std::ofstream(dir_ / "fonts.txt") << "# fall-back order\n\n  DejaVu Sans  \r\nNanumGothic\n   # indented note\n";
    EXPECT_EQ(AssetPack{dir_}.FontFamilies(), (std::vector<std::string>{"DejaVu Sans", "NanumGothic"}));

    // Captures the log from here on, so the single line expected below comes from the absent list
    // alone.
    engine::DebugLogCapture log;
    EXPECT_TRUE(AssetPack{dir_ / "none"}.FontFamilies().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

TEST(ShippedAssets, EveryFamilyOfTheFontListIsInstalled) {
    const AssetPack pack{std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "assets"};
    const std::vector<std::string> families = pack.FontFamilies();
    ASSERT_FALSE(families.empty());
    engine::DebugLogCapture log;
    const engine::sdl::FontStack fonts(families);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(fonts.Files().size(), families.size()) << "each family is a font of its own";
}
