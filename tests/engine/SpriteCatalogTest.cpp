/*
 * Writes small SVG files to a temporary folder, loads them and checks the sizes and borders that
 * arrive in the sprite library. LoadFolder returns how many pictures it registered and logs one
 * error for each SVG it had to skip, so one bad file does not stop the rest. Parse does the same
 * check on a text alone and gives the reason for a refusal through its second argument.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteLibrary.h"

using engine::SpriteCatalog;
using engine::SpriteLibrary;

namespace {

// The unnamed stream closes at the end of the statement, so the text is on disk before anything
// reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

class SpriteCatalogTest : public ::testing::Test {
protected:
    // The sprite library belongs to the running engine, so one must exist before it is used, and
    // each test starts with an empty one.
    engine::HeadlessRunner runner;
    testsupport::TempFolder dir{"sprites"};
};

TEST_F(SpriteCatalogTest, ReadsSizesAndBordersAndSkipsBadFilesWithOneLineEach) {
    // Has what a plain text search would trip over: an svg tag in a comment, both kinds of quotes,
    // a px suffix and an inner element with its own width.
    Write(dir.Path() / "cat_panel.svg",
          "<?xml version=\"1.0\"?>\n<!-- a <svg> in a comment -->\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height='120px'\n"
          "     viewBox=\"0 0 300 120\" data-border=\"10 20 30 40\"><rect width=\"300\" height=\"120\"/></svg>");
    Write(dir.Path() / "cat_cell.svg", "<svg width=\"128\" height=\"128\"/>");
    Write(dir.Path() / "cat_nosize.svg", "<svg viewBox=\"0 0 10 10\"></svg>");
    Write(dir.Path() / "cat_percent.svg", "<svg width=\"100%\" height=\"10\"></svg>");
    // The first and third border numbers add up to 60, more than the width of 50.
    Write(dir.Path() / "cat_wide_border.svg", "<svg width=\"50\" height=\"50\" data-border=\"30 0 30 0\"></svg>");
    Write(dir.Path() / "cat_html.svg", "<html width=\"5\" height=\"5\"></html>");
    Write(dir.Path() / "cat_cut.svg", "<svg width=\"5\" height=\"5");
    Write(dir.Path() / "cat_empty.svg", "");
    // Another extension is passed over in silence: neither counted nor logged.
    Write(dir.Path() / "cat_notes.txt", "<svg width=\"9\" height=\"9\"/>");

    engine::DebugLogCapture log;
    EXPECT_EQ(SpriteCatalog::LoadFolder(dir.Path()), 2);

    const engine::Sprite* panel = SpriteLibrary::Get("cat_panel");
    EXPECT_EQ(panel->width, 300);
    EXPECT_EQ(panel->height, 120);
    EXPECT_EQ(panel->border[0], 10);
    EXPECT_EQ(panel->border[1], 20);
    EXPECT_EQ(panel->border[2], 30);
    EXPECT_EQ(panel->border[3], 40);
    EXPECT_EQ(SpriteLibrary::Get("cat_cell")->border[3], 0);

    // In name order, not the order of writing: the log lines are matched by index, so the folder
    // must be read sorted.
    const std::string skipped[] = {"cat_cut", "cat_empty", "cat_html", "cat_nosize", "cat_percent", "cat_wide_border"};
    ASSERT_EQ(log.Lines().size(), std::size(skipped));
    for (std::size_t i = 0; i < std::size(skipped); ++i) {
        SCOPED_TRACE(skipped[i]);
        EXPECT_EQ(log.Lines()[i].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[i].text.find(skipped[i] + ".svg"), std::string::npos) << log.Lines()[i].text;
        EXPECT_EQ(SpriteLibrary::Get(skipped[i])->width, 128) << "a skipped picture keeps the default size";
    }
}

TEST_F(SpriteCatalogTest, AMissingFolderLogsOnceAndRegistersNothing) {
    engine::DebugLogCapture log;
    EXPECT_EQ(SpriteCatalog::LoadFolder(dir.Path() / "none"), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("none"), std::string::npos);
}

TEST_F(SpriteCatalogTest, BorderNeedsFourWholeNumbers) {
    // Commas and spaces both separate, and zeros are fine; a wrong count, a minus sign, a fraction
    // or a letter is refused.
    const struct {
        const char* border;
        bool ok;
    } cases[] = {{"1 2 3 4", true}, {" 0,0, 0 ,0 ", true}, {"1 2 3", false}, {"1 2 3 4 5", false},
                 {"1 -2 3 4", false}, {"1 2.5 3 4", false}, {"a b c d", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border);
        std::string why;
        const auto sprite = SpriteCatalog::Parse(
            std::string("<svg width=\"64\" height=\"64\" data-border=\"") + c.border + "\">", why);
        EXPECT_EQ(sprite.has_value(), c.ok) << why;
        // The reason is filled in exactly when the border is refused.
        EXPECT_EQ(why.empty(), c.ok);
    }
}
