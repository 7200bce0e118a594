// The shipped asset pack: a picture for every sprite name the scenes use, of a size the layouts can
// rely on, and a sound for every clip, as long as the clip says.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/HeadlessRunner.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteLibrary.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(DEEPFOLD_SOURCE_DIR) / "assets";

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Seconds of an Ogg Vorbis stream: the last page's granule position (samples) over the rate of the
// identification header. Nothing when the pages do not chain up to the end of the file.
std::optional<double> OggSeconds(std::string_view bytes) {
    std::size_t at = 0;
    std::uint64_t granule = 0;
    std::uint64_t rate = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || bytes.substr(at, 4) != "OggS")
            return std::nullopt;
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < 27 + segments)
            return std::nullopt;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(bytes[at + 27 + i]);
        const std::size_t data = at + 27 + segments;
        if (bytes.size() - data < body)
            return std::nullopt;
        if (at == 0) {
            // 0x01 "vorbis", version (4), channels (1), rate (4).
            if (body < 16 || bytes.substr(data, 7) != std::string_view("\x01vorbis", 7))
                return std::nullopt;
            rate = LittleEndian(bytes, data + 12, 4);
        }
        granule = LittleEndian(bytes, at + 6, 8);
        at = data + body;
    }
    if (rate == 0)
        return std::nullopt;
    return static_cast<double>(granule) / static_cast<double>(rate);
}

// Seconds of a PCM WAV file: the data chunk's size over the byte rate of its frames.
std::optional<double> WavSeconds(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::uint64_t rate = 0;
    std::uint64_t blockAlign = 0;
    for (std::size_t at = 12; bytes.size() - at >= 8;) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = LittleEndian(bytes, at + 4, 4);
        if (id == "fmt " && size >= 16 && bytes.size() - at - 8 >= 16) {
            rate = LittleEndian(bytes, at + 12, 4);
            blockAlign = LittleEndian(bytes, at + 20, 2);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0 || size > bytes.size() - at - 8)
                return std::nullopt;
            return static_cast<double>(size / blockAlign) / static_cast<double>(rate);
        }
        if (size > bytes.size() - at - 8)
            return std::nullopt;
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::string Border(const engine::Sprite& s) {
    return std::to_string(s.border[0]) + " " + std::to_string(s.border[1]) + " " + std::to_string(s.border[2]) + " " +
           std::to_string(s.border[3]);
}

class AssetPackTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;

    // The parsed picture of a name; fails the test when the file is missing or unreadable.
    static std::optional<engine::Sprite> Picture(const std::string& name, std::string* text = nullptr) {
        const std::optional<std::string> svg = ReadFile(kAssets / "sprites" / (name + ".svg"));
        if (!svg) {
            ADD_FAILURE() << "no picture " << name << ".svg";
            return std::nullopt;
        }
        std::string why;
        std::optional<engine::Sprite> sprite = engine::SpriteCatalog::Parse(*svg, why);
        if (!sprite)
            ADD_FAILURE() << name << ".svg: " << why;
        if (text)
            *text = *svg;
        return sprite;
    }
};

TEST_F(AssetPackTest, EverySpriteNameHasAPictureTheLoaderCanDraw) {
    for (const std::string& name : SpriteNames::All()) {
        SCOPED_TRACE(name);
        std::string text;
        const std::optional<engine::Sprite> s = Picture(name, &text);
        if (!s)
            continue;
        // The pixel grid is the drawing's own: the view box spans exactly the picture.
        const std::string viewBox = "viewBox=\"0 0 " + std::to_string(s->width) + " " + std::to_string(s->height) + "\"";
        EXPECT_NE(text.find(viewBox), std::string::npos) << "expected " << viewBox;
        // A slice border leaves a middle to stretch.
        EXPECT_LT(s->border[0] + s->border[2], s->width) << Border(*s);
        EXPECT_LT(s->border[1] + s->border[3], s->height) << Border(*s);
        // SDL_image's SVG loader draws none of these.
        for (const char* unsupported : {"<text", "<image", "<filter", "<mask", "<style", "<use", "<clipPath"})
            EXPECT_EQ(text.find(unsupported), std::string::npos) << unsupported;
    }
}

TEST_F(AssetPackTest, EveryPictureOfTheFolderLoads) {
    std::set<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(kAssets / "sprites"))
        if (e.path().extension() == ".svg")
            files.insert(e.path().stem().string());
    EXPECT_EQ(engine::SpriteCatalog::LoadFolder(kAssets / "sprites"), static_cast<int>(files.size()));
    for (const std::string& name : SpriteNames::All()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.count(name), 1u);
    }
    // The catalogue carries the sizes into the library the scenes read.
    const engine::Sprite* panel = engine::SpriteLibrary::Get(SpriteNames::kWindowPanel);
    const std::optional<engine::Sprite> file = Picture(std::string(SpriteNames::kWindowPanel));
    ASSERT_TRUE(panel && file);
    EXPECT_EQ(panel->width, file->width);
    EXPECT_EQ(panel->height, file->height);
    EXPECT_EQ(Border(*panel), Border(*file));
    EXPECT_GT(panel->border[0], 0);
}

// The board's geometry counts 128 px to a cell, and the frame's pieces meet its edges.
TEST_F(AssetPackTest, CellsAndTheBoardFrameFitTheGrid) {
    std::vector<std::string> cells{std::string(SpriteNames::kCellClosed), std::string(SpriteNames::kCellOpen),
                                   std::string(SpriteNames::kCellEmpty), std::string(SpriteNames::kError)};
    for (int i = 1; i <= SpriteNames::kHintCount; ++i) {
        cells.push_back(SpriteNames::GemHint(i));
        cells.push_back(SpriteNames::MineHint(i));
    }
    for (const std::string& mark : SpriteNames::ItemMarks())
        cells.push_back(mark);
    for (const std::string& name : cells) {
        SCOPED_TRACE(name);
        const std::optional<engine::Sprite> s = Picture(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, 128);
        EXPECT_EQ(s->height, 128);
    }

    const auto piece = [](std::string_view p) { return Picture(SpriteNames::CellBack(p)); };
    const std::optional<engine::Sprite> lt = piece("lt");
    ASSERT_TRUE(lt);
    const int thickness = lt->width;
    EXPECT_EQ(lt->height, thickness);
    struct Want {
        const char* piece;
        int width, height;
    };
    for (const Want& w : {Want{"rt", thickness, thickness}, Want{"lb", thickness, thickness},
                          Want{"rb", thickness, thickness}, Want{"ct", 128, thickness}, Want{"cb", 128, thickness},
                          Want{"lm", thickness, 128}, Want{"rm", thickness, 128}, Want{"cm", 128, 128}}) {
        SCOPED_TRACE(w.piece);
        const std::optional<engine::Sprite> s = piece(w.piece);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, w.width);
        EXPECT_EQ(s->height, w.height);
    }
}

TEST_F(AssetPackTest, EverySoundClipHasAFileOfItsLength) {
    for (const engine::AudioClip* clip : SoundClips::All()) {
        SCOPED_TRACE(clip->name);
        // The sound backend's order: ogg first, then wav.
        std::optional<double> seconds;
        if (const std::optional<std::string> ogg = ReadFile(kAssets / "sounds" / (clip->name + ".ogg"))) {
            seconds = OggSeconds(*ogg);
            EXPECT_TRUE(seconds) << "not an Ogg Vorbis stream";
        } else if (const std::optional<std::string> wav = ReadFile(kAssets / "sounds" / (clip->name + ".wav"))) {
            seconds = WavSeconds(*wav);
            EXPECT_TRUE(seconds) << "not a PCM WAV file";
        } else {
            ADD_FAILURE() << "no sound file";
        }
        if (seconds) {
            EXPECT_NEAR(*seconds, clip->length, 0.05);
        }
    }
}

}  // namespace
