// Texts drawn off-screen: inside their rect, aligned, wrapped and shrunk, in every shipped language.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/sdl/FontStack.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Text;

// Draws labels on a 720 x 1280 target, where one canvas unit is one pixel, so the helpers turn
// canvas rects into pixels without a scale. The tests judge a text by its lit pixels, those that
// are not the black background.
class TextTest : public RenderTest {
protected:
    TextTest() { Target(720, 1280); }

    // Puts a new text under the canvas, with its centre at the given offset from the canvas
    // centre, y upwards. The scene owns it: a test changes it through the returned pointer and
    // draws again.
    Text* Label(const std::string& s, engine::Vector2 size, int fontSize, engine::Vector2 at = {0, 0}) {
        GameObject* go = GameObject::Create("Label", canvas_);
        go->transform().SetLocalPosition({at.x, at.y, 0});
        Text* t = go->AddComponent<Text>();
        t->SetText(s);
        t->size = size;
        t->fontSize = fontSize;
        return t;
    }
    // Lit pixels of a canvas rect (centre and size in canvas units, at 720 x 1280).
    int LitInRect(engine::Vector2 at, engine::Vector2 size) const {
        // The canvas starts at its centre with y up, the frame at its top left with y down. A rect
        // at {20, 100} of size {400, 80} covers x 180 to 580 and y 500 to 580.
        const int x0 = static_cast<int>(360 + at.x - size.x / 2);
        const int y0 = static_cast<int>(640 - at.y - size.y / 2);
        return LitIn(x0, y0, x0 + static_cast<int>(size.x), y0 + static_cast<int>(size.y));
    }
    // The mean x and the top and bottom rows of the lit pixels.
    struct Spread {
        double meanX = 0;
        // Stays -1 in a frame with nothing lit, as does bottom, so the height between them is then
        // 0.
        int top = -1;
        int bottom = -1;
    };
    Spread LitSpread() const {
        Spread s;
        long long sum = 0;
        int n = 0;
        for (int y = 0; y < frame_.height; ++y)
            for (int x = 0; x < frame_.width; ++x)
                if (At(x, y) != kBlack) {
                    sum += x;
                    ++n;
                    // Rows are read from the top down: the first lit one is kept as the top, while
                    // the bottom is overwritten until the last.
                    if (s.top < 0)
                        s.top = y;
                    s.bottom = y;
                }
        // With nothing lit the mean is -1, left of every range the alignment test accepts, so an
        // empty frame fails there.
        s.meanX = n ? static_cast<double>(sum) / n : -1;
        return s;
    }

    // Made before the constructor's body runs, and so before Target is called.
    GameObject* canvas_ = CanvasRoot();
};

TEST_F(TextTest, LatinKoreanAndSpanishDrawOnlyInsideTheirRect) {
    const char* texts[] = {"Hello, World", "안녕하세요 별 세 개", "¿Qué tal? Año niño"};
    for (const char* s : texts) {
        SCOPED_TRACE(s);
        Text* t = Label(s, {400, 80}, 40, {20, 100});
        Draw();
        EXPECT_GT(LitInRect({20, 100}, {400, 80}), 300);
        // Equal counts mean that no pixel is lit outside the rect. The minimum of 300 above is
        // needed too, since a blank frame would pass with 0 on both sides.
        EXPECT_EQ(LitTotal(), LitInRect({20, 100}, {400, 80}));
        // The next text must be alone in the frame, or the pixels of both would be counted
        // together.
        t->gameObject().Destroy();
        runner.StepFrame();
    }
}

TEST_F(TextTest, EveryCharacterOfTheShippedLanguagesHasAFont) {
    engine::sdl::FontStack fonts(pack_.FontFamilies());
    ASSERT_FALSE(fonts.empty());
    // FontFor returns an index into this list, so the two must be used together.
    const std::vector<TTF_Font*>& at = fonts.At(32, false, 1);
    const std::string texts[] = {"Hello 0123456789,.!?+%", "안녕하세요 별 세 개 점수 클릭", "¿Qué tal? ¡Año niño! áéíóú"};
    for (const std::string& s : texts)
        for (std::size_t pos = 0; pos < s.size();) {
            // NextCodePoint moves pos past what it decoded, which is why the loop has no step of
            // its own.
            const char32_t cp = engine::sdl::NextCodePoint(s, pos);
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(cp));
            // Asks the chosen font itself, because an index alone does not prove that the font has
            // the glyph.
            EXPECT_TRUE(TTF_GlyphIsProvided32(at[engine::sdl::FontStack::FontFor(at, cp)], cp));
        }
}

// Every text the game ships, in any language: the text table's cells and the services' own
// localisation files.
TEST_F(TextTest, EveryShippedTextHasItsGlyphs) {
    engine::sdl::FontStack fonts(pack_.FontFamilies());
    const std::vector<TTF_Font*>& at = fonts.At(32, false, 1);
    ASSERT_FALSE(at.empty());
    // Counts the code points looked up, so that a table read wrongly or as empty cannot pass for
    // one without missing glyphs.
    int checked = 0;
    // Tabs separate the columns of a table row and line ends are layout, so neither needs a glyph.
    // A missing glyph is reported without stopping, so one run lists them all.
    const auto check = [&](std::string_view text, const std::string& where) {
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t cp = engine::sdl::NextCodePoint(text, pos);
            if (cp == U'\t' || cp == U'\r' || cp == U'\n')
                continue;
            ++checked;
            if (!TTF_GlyphIsProvided32(at[engine::sdl::FontStack::FontFor(at, cp)], cp))
                ADD_FAILURE() << where << ": no font has U+" << std::hex << static_cast<unsigned>(cp);
        }
    };

    const std::filesystem::path data = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data";
    std::ifstream table(data / "tables" / "TextTbl.tsv");
    ASSERT_TRUE(table);
    std::string line;
    std::getline(table, line);  // the header
    for (int row = 2; std::getline(table, line); ++row) {
        // Past the key: one column per language.
        if (const std::size_t tab = line.find('\t'); !line.starts_with("//") && tab != std::string::npos)
            check(std::string_view(line).substr(tab + 1), "TextTbl row " + std::to_string(row));
    }
    const int tableChecked = checked;
    EXPECT_GT(tableChecked, 1000);

    // The folder is optional: without it the table's texts alone decide the result.
    if (!std::filesystem::is_directory(data / "Localization"))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(data / "Localization")) {
        std::ifstream in(entry.path());
        // With exceptions turned off, broken JSON gives a discarded value. That is not an object,
        // so the next check fails with the file's path instead of the parser throwing.
        const nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(texts.is_object()) << entry.path();
        for (const auto& [key, text] : texts.items())
            if (text.is_string())
                check(text.get_ref<const std::string&>(), entry.path().filename().string() + " " + key);
    }
    // When the folder exists, its files must add at least one code point, so an empty folder
    // fails.
    EXPECT_GT(checked, tableChecked);
}

TEST_F(TextTest, HanCharactersTakeTheFormsOfTheChosenLanguage) {
    // The last three entries name a language after their family, and the first has none and must
    // stay in front for Latin letters whatever language is chosen.
    engine::sdl::FontStack fonts({"DejaVu Sans", "Noto Sans CJK JP: Japanese", "Noto Sans CJK SC: ChineseSimplified",
                                  "Noto Sans CJK TC: ChineseTraditional"});
    // The cases run on one stack, so each starts from the order the one before left.
    // ChineseSimplified therefore reorders the first time and not the second. English has no entry
    // of its own and expects the Japanese font first, as in the list given, which is already the
    // order after the Japanese case.
    const struct {
        std::string language;
        bool reorders;
        std::string hanFamily;
    } cases[] = {{"", false, "Noto Sans CJK JP"},
                 {"ChineseSimplified", true, "Noto Sans CJK SC"},
                 {"ChineseSimplified", false, "Noto Sans CJK SC"},
                 {"ChineseTraditional", true, "Noto Sans CJK TC"},
                 {"Japanese", true, "Noto Sans CJK JP"},
                 {"English", false, "Noto Sans CJK JP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(fonts.SetLanguage(c.language), c.reorders);
        // Fetched again after each change of language, because the order of the fonts may have
        // changed.
        const std::vector<TTF_Font*>& at = fonts.At(32, false, 1);
        ASSERT_EQ(at.size(), 4u);
        // The languages share this one code point but draw it differently, so the font that is
        // picked decides the form the reader sees.
        EXPECT_EQ(TTF_FontFaceFamilyName(at[engine::sdl::FontStack::FontFor(at, U'直')]), c.hanFamily);
        EXPECT_STREQ(TTF_FontFaceFamilyName(at[engine::sdl::FontStack::FontFor(at, U'A')]), "DejaVu Sans");
    }
}

TEST_F(TextTest, TextWithoutSpacesWrapsBetweenCharacters) {
    // Twenty kana at 40 px in a box 200 wide: wrapped, about four lines; shrunk on one line, it
    // could not fit even at half the size.
    Label("あいうえおかきくけこさしすせそたちつてと", {200, 400}, 40);
    Draw();
    const Spread s = LitSpread();
    // One line of 40 px kana is about 40 px high, so a spread above 120 takes several lines.
    EXPECT_GT(s.bottom - s.top, 120);
    EXPECT_EQ(LitTotal(), LitInRect({0, 0}, {200, 400}));
}

TEST_F(TextTest, KoreanIsNotDrawnAsMissingGlyphBoxes) {
    const std::string korean = "안녕하세요";
    Label(korean, {400, 80}, 40);
    Draw();
    // A copy, as the next Draw puts its own pixels in frame_.
    const auto withFallBack = frame_.rgba;

    // The same text with the Latin font alone draws its missing-glyph boxes.
    std::ofstream(pack_.fonts()) << "DejaVu Sans\n";
    // The list on disk is already rewritten, since the temporary stream closes at the end of its
    // statement. The label stays the same, so the fonts are the only difference between the two
    // frames.
    Target(720, 1280);
    Draw();
    const auto latinOnly = frame_.rgba;
    EXPECT_NE(withFallBack, latinOnly);

    engine::sdl::FontStack latin(pack_.FontFamilies());
    const std::vector<TTF_Font*>& at = latin.At(40, false, 1);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FALSE(TTF_GlyphIsProvided32(at[0], U'안')) << "else the comparison above proves nothing";
}

TEST_F(TextTest, AlignmentPlacesLinesLeftCentredOrRight) {
    Text* t = Label("Hi", {400, 80}, 40);
    // The rect spans x 160 to 560. A short word at its left must have its mean within 40 px of
    // 160, a centred one within 20 px of 360, and one at the right within 40 px of 560.
    const struct {
        Text::Alignment alignment;
        double minX, maxX;
    } cases[] = {{Text::Alignment::Left, 160, 200}, {Text::Alignment::Center, 340, 380}, {Text::Alignment::Right, 520, 560}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        t->alignment = c.alignment;
        Draw();
        const Spread s = LitSpread();
        EXPECT_GT(s.meanX, c.minX);
        EXPECT_LT(s.meanX, c.maxX);
        // "Hi" has no descenders, so the middle of its ink is not quite the middle of its line;
        // the 12 px allow for that.
        EXPECT_NEAR((s.top + s.bottom) / 2.0, 640, 12) << "the block is centred vertically";
    }
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    Text* t = Label("one", {300, 400}, 40);
    Draw();
    const Spread one = LitSpread();
    // The ink of "one" is lower than a full line, so three lines span more than twice this height.
    const int lineHeight = one.bottom - one.top;
    for (const char* s : {"one\ntwo\nsix", "one two six", "one two six seven eight"}) {
        SCOPED_TRACE(s);
        t->SetText(s);
        // The text with newlines gets a wide box, so that its breaks come from the newlines; the
        // others get 120 px, so that they have to wrap.
        t->size = {std::string(s).find('\n') != std::string::npos ? 300.0f : 120.0f, 400};
        Draw();
        const Spread many = LitSpread();
        EXPECT_GT(many.bottom - many.top, 2 * lineHeight) << "three lines or more";
        EXPECT_EQ(LitTotal(), LitInRect({0, 0}, t->size));
    }
}

TEST_F(TextTest, AWrappedParagraphLeavesNoWordAloneOnItsLastLine) {
    engine::sdl::FontStack fonts(pack_.FontFamilies());
    engine::sdl::TextCache cache(nullptr, fonts);  // measures only: no texture is made
    const auto measure = [&](const std::string& s, int box) {
        // The arguments after the alignment are the box's width and height and the scale; a 0
        // leaves that side unbounded.
        const auto& b = cache.Get(s, 32, false, Text::Alignment::Center, box, 0, 1);
        return std::pair{b.width, b.height};
    };
    // Measured without a box, this is the natural width of the three words on one line.
    const auto [threeWords, oneLine] = measure("gems mines clicks", 0);
    const int twoLines = measure("gems\nmines", 0).second;
    // Greedy, the box holds the first three words and leaves "left" alone below them.
    const auto [width, height] = measure("gems mines clicks left", threeWords + 4);
    // Balancing must not cost a line: the block stays as high as two lines.
    EXPECT_EQ(height, twoLines);
    EXPECT_LT(width, threeWords) << "the lines were balanced: a word moved down";
    EXPECT_GT(twoLines, oneLine);
    // A paragraph whose last line already holds two words keeps the full width.
    EXPECT_EQ(measure("gems mines clicks left over", threeWords + 4).first, threeWords);
}

TEST_F(TextTest, ATextTooLargeShrinksDownToHalfItsSizeThenStaysInItsRect) {
    Text* t = Label("Score", {300, 80}, 40);
    Draw();
    const Spread full = LitSpread();
    // The width still holds the word, so the height alone makes it shrink.
    t->size = {300, 30};  // too low for 40: shrinks
    Draw();
    const Spread shrunk = LitSpread();
    EXPECT_LT(shrunk.bottom - shrunk.top, full.bottom - full.top);
    EXPECT_EQ(LitTotal(), LitInRect({0, 0}, t->size));

    t->SetText("Incomprehensibilities");
    t->size = {60, 30};  // too small even at half size: clipped to the rect
    Draw();
    // Clipping must leave part of the word visible; without this check a text dropped altogether
    // would pass the next one.
    EXPECT_GT(LitTotal(), 0);
    EXPECT_EQ(LitTotal(), LitInRect({0, 0}, t->size));
}

TEST_F(TextTest, BoldColourAndAlphaTintTheGlyphs) {
    Text* t = Label("Bold text", {400, 80}, 40);
    Draw();
    const int regular = LitTotal();
    t->bold = true;
    Draw();
    // Bold strokes must light over a tenth more pixels, so a stray edge pixel is not enough.
    EXPECT_GT(LitTotal(), regular * 11 / 10);

    t->SetColor({1, 0, 0, 0.5f});
    Draw();
    int brightest = 0;
    // These are the pixels of the label's rect. Green and blue must be 0 on the soft edges of the
    // glyphs too, which a tint applied unevenly would break.
    for (int y = 600; y < 680; ++y)
        for (int x = 160; x < 560; ++x) {
            const Rgb c = At(x, y);
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            brightest = std::max(brightest, c.r);
        }
    // Edge pixels are fainter, so the brightest one, fully covered by a glyph, shows the alpha:
    // half of 255 is about 128.
    EXPECT_NEAR(brightest, 128, 3) << "half alpha over black";
}

TEST_F(TextTest, TextsScaleWithTheCanvasAndTheirObjects) {
    Text* t = Label("Scale", {400, 100}, 40);
    Draw();
    const Spread small = LitSpread();
    t->transform().SetLocalScale({2, 2, 1});
    Draw();
    const Spread large = LitSpread();
    // The object's scale enlarges glyphs as well as rect; 4 px allow for rounding and soft edges
    // at both sizes.
    EXPECT_NEAR(large.bottom - large.top, 2 * (small.bottom - small.top), 4);
}

TEST_F(TextTest, AnUnchangedTextIsDrawnOnceAndChangedOnesAreFreed) {
    Text* t = Label("0", {200, 60}, 32);
    Draw();
    EXPECT_EQ(renderer_->cachedTexts(), 1u);
    Draw();
    EXPECT_EQ(renderer_->cachedTexts(), 1u);
    for (int i = 1; i <= 50; ++i) {
        t->SetText(std::to_string(i));
        renderer_->Render(runner.engine());
    }
    // The texts "0" to "50" make 51. Those no longer shown are not freed at once, and even "0"
    // outlives the 50 renders since it was last drawn.
    EXPECT_EQ(renderer_->cachedTexts(), 51u);
    // Only "50" is shown from here on, and within these 200 renders the other 50 must go.
    for (int i = 0; i < 200; ++i)
        renderer_->Render(runner.engine());
    EXPECT_EQ(renderer_->cachedTexts(), 1u) << "only the text still shown is kept";
}

TEST(NextCodePoint, DecodesUtf8AndReplacesBrokenSequences) {
    // Each broken sequence gives one U+FFFD, not one per byte, and the valid character after it is
    // kept. The last literal is split because "\xFFb" would be read as a single hex escape.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {{"aé안😀", U"aé안😀"},
                 {"\xC3", U"\uFFFD"},
                 {"\xE0\x80\x80x", U"\uFFFDx"},   // over-long
                 {"\xED\xA0\x80", U"\uFFFD"},     // a surrogate
                 {"\xFF" "b", U"\uFFFDb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::u32string got;
        // This loop ends only if a broken byte also moves pos on.
        for (std::size_t pos = 0; pos < c.text.size();)
            got.push_back(engine::sdl::NextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.expected);
    }
}

// The fonts are found and opened on a worker; what it meets is told where the caller logs.
TEST_F(TextTest, AFamilyNotInstalledIsToldOnTheCallersLogAndTheOthersServeBothWeights) {
    // Opened before the stacks, so it catches what they log from their creation on.
    engine::DebugLogCapture log;
    engine::sdl::FontStack fonts({"No Such Family Anywhere", "DejaVu Sans"});
    engine::sdl::FontStack another({"DejaVu Sans"});  // prepared at the same time
    ASSERT_FALSE(fonts.empty());
    // The missing family takes no place in the list: one file is found, and one font is served at
    // each weight.
    ASSERT_EQ(fonts.Files().size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Fonts: no font of the family 'No Such Family Anywhere' is installed");
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const std::vector<TTF_Font*>& at = fonts.At(24, bold, 1);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(TTF_FontHeight(at[0]), TTF_FontHeight(another.At(24, bold, 1).at(0)));
        // Bold may come as a style set on the regular face or as a face of its own named "Bold".
        // Either counts, and the regular weight must show neither.
        EXPECT_EQ((TTF_GetFontStyle(at[0]) & TTF_STYLE_BOLD) != 0 || std::string(TTF_FontFaceStyleName(at[0])) == "Bold",
                  bold);
    }
}

// However the sizes are tried, a text that does not fit takes the largest size at which it does.
TEST_F(TextTest, ATextThatDoesNotFitTakesTheLargestSizeAtWhichItFits) {
    // Nothing is drawn onto this surface; the renderer is there for the cache to make textures
    // with, so 16 x 16 is enough.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        // The inner scope ends the cache and the fonts before the renderer, since
        // SDL_DestroyRenderer also frees the textures that belong to it.
        engine::sdl::FontStack fonts(pack_.FontFamilies());
        engine::sdl::TextCache texts(r, fonts);
        const struct {
            const char* text;
            int size, boxWidth, boxHeight;
        } cases[] = {
            {"17", 46, 40, 60},                            // one line, too wide
            {"Incomprehensibilities", 40, 300, 0},         // one word, unbounded height: the width decides
            {"Score", 40, 300, 30},                        // too low
            {"gems mines clicks left over", 36, 260, 70},  // wraps: no longer in proportion
            {"안녕하세요 별 세 개", 44, 300, 40},            // another font's glyphs
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            // A size fits when a text asked for at that size comes back neither shrunk nor
            // overflowing.
            const auto fitsAt = [&](int size) {
                const auto& b = texts.Get(c.text, size, false, Text::Alignment::Center, c.boxWidth, c.boxHeight, 1);
                return b.pixelSize == size && !b.overflows;
            };
            // A reference into the cache, read again after fitsAt has asked for other sizes, so
            // the block must stay in place while entries are added.
            const auto& block = texts.Get(c.text, c.size, false, Text::Alignment::Center, c.boxWidth, c.boxHeight, 1);
            ASSERT_LT(block.pixelSize, c.size) << "the case must shrink";
            // Shrinking stops at half the size: the "17" asked for at 46 must come back between 23
            // and 45.
            ASSERT_GE(block.pixelSize * 2, c.size);
            EXPECT_FALSE(block.overflows);
            EXPECT_TRUE(fitsAt(block.pixelSize));
            // The result is below the size asked for, so one pixel more is still a size the search
            // could have taken.
            EXPECT_FALSE(fitsAt(block.pixelSize + 1)) << "a size larger fits too";
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
