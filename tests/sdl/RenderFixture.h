// An off-screen renderer over a headless engine, with a small asset pack of flat-coloured test
// pictures (and the game's font list) in a fresh folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/support/TempFolder.h"

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    // Exact comparison of all three channels; Near is the one for blended or scaled edges.
    bool operator==(const Rgb&) const = default;
};

// Lets a failed EXPECT_EQ print the colour as numbers, for example (255,0,0).
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kMagenta{255, 0, 255};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        // The last argument 0 keeps a driver already set in the environment. Both variables have
        // to be set before SDL starts its subsystems, which is why they come first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        pack_.root = dir_.Path();
        std::filesystem::create_directories(pack_.sprites());
        // Throws if the source file is absent, so the tests fail at set-up instead of drawing
        // without the list.
        std::filesystem::copy_file(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "assets" / "fonts.txt", pack_.fonts());
        // 100 x 100 red; left half red, right half blue; a 90 x 90 panel with 30 px borders: blue
        // corners, green edges, a red middle.
        Picture("t_red", 100, 100, "", "<rect width='100' height='100' fill='#ff0000'/>");
        Picture("t_white", 128, 128, "", "<rect width='128' height='128' fill='#ffffff'/>");
        Picture("t_split", 100, 100, "",
                "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' fill='#0000ff'/>");
        Picture("t_panel", 90, 90, "30 30 30 30",
                "<rect width='90' height='90' fill='#00ff00'/><rect x='30' y='30' width='30' height='30' fill='#ff0000'/>"
                "<rect width='30' height='30' fill='#0000ff'/><rect x='60' width='30' height='30' fill='#0000ff'/>"
                "<rect y='60' width='30' height='30' fill='#0000ff'/><rect x='60' y='60' width='30' height='30' fill='#0000ff'/>");
        // Comes after the pictures above are written, since it reads the folder as it stands at
        // this moment.
        engine::SpriteCatalog::LoadFolder(pack_.sprites());
    }
    // Runs before the members are destroyed, so the renderer goes while the engine, the pack and
    // the folder still exist.
    ~RenderTest() override { renderer_.reset(); }

    // A picture of the test pack (registered again when made after the fixture started).
    void Picture(const std::string& name, int w, int h, const std::string& border, const std::string& body) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when the function returns. The data-border attribute is left out when no border
        // is given.
        std::ofstream(pack_.sprites() / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "' viewBox='0 0 " << w
            << " " << h << "'" << (border.empty() ? "" : " data-border='" + border + "'") << ">" << body << "</svg>";
    }

    engine::sdl::SdlRenderer& Target(int width, int height) {
        // The old renderer is destroyed before the new one is made, so two never exist at once.
        // References returned by an earlier call end here.
        renderer_.reset();
        std::string err;
        renderer_ = engine::sdl::SdlRenderer::Offscreen(width, height, pack_, err);
        EXPECT_TRUE(renderer_) << err;
        return *renderer_;
    }

    // Draws one frame and keeps it for At().
    void Draw() {
        renderer_->Render(runner.engine());
        // Copies the pixels out, so later changes to the scene do not show in At or LitIn until
        // the next Draw.
        frame_ = renderer_->ReadPixels();
        ASSERT_FALSE(frame_.rgba.empty());
    }

    Rgb At(int x, int y) const {
        // Outside the frame the result is a colour that equals no real one, so a wrong coordinate
        // fails an exact comparison instead of reading past the buffer.
        if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height)
            return {-1, -1, -1};
        // Four bytes per pixel, row by row: in a frame 90 wide, pixel (2, 1) starts at byte (1 *
        // 90 + 2) * 4 = 368. Alpha is not returned.
        const std::size_t i = (static_cast<std::size_t>(y) * frame_.width + x) * 4;
        return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2]};
    }
    // Each channel is compared on its own: with the default tolerance (247,8,0) still counts as
    // red, (246,0,0) does not.
    static bool Near(Rgb a, Rgb b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels brighter than black inside (or outside) a target rectangle.
    int LitIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        // The right and bottom edges are exclusive, and the rectangle is clipped to the frame
        // first. Without the clipping, At's outside colour would count as lit, since it differs
        // from black.
        for (int y = std::max(0, y0); y < std::min(frame_.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(frame_.width, x1); ++x)
                n += At(x, y) != kBlack;
        return n;
    }
    int LitTotal() const { return LitIn(0, 0, frame_.width, frame_.height); }

    engine::GameObject* CanvasRoot(int order = 0) {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    // Position is local to the parent. Without a sprite name the image keeps whatever sprite it
    // starts with and is only sized and coloured.
    engine::Image* Box(engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size, engine::Color color,
                       const char* sprite = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Box", parent);
        go->transform().SetLocalPosition({at.x, at.y, 0});
        auto* image = go->AddComponent<engine::Image>();
        image->size = size;
        image->SetColor(color);
        if (sprite)
            image->SetSprite(engine::SpriteLibrary::Get(sprite));
        return image;
    }

    // Declared first and so destroyed last, after everything below that may depend on the engine.
    engine::HeadlessRunner runner;
    testsupport::TempFolder dir_{"render"};
    engine::sdl::AssetPack pack_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    engine::sdl::SdlRenderer::Picture frame_;
};
