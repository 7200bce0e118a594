// Draws the loaded scenes with SDL2: the world's sprites and particles under the main camera, then
// every canvas, over the whole of a window or of an off-screen picture: the cameras and canvases
// fit the game to its shape, and a wider target shows more world at the sides. Pictures are
// rasterised at the size they are drawn at, on workers ahead of the frame that copies them; texts
// and pictures are kept as textures while they are used, so an unchanged frame only copies textures.
//
// Draw order: world sprite renderers and particle systems of active objects (sortingOrder, then
// z: nearer the camera on top, then tree order); then each canvas (sortingOrder, then the order they
// woke), its elements depth first in tree order. A RectMask2D clips what lies below its element, a
// SpriteClip the world's sprites below its object.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/sdl/AssetPack.h"

namespace engine {
class Engine;
}

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine::sdl {

class FontStack;
class FramePacer;
class SdlSystem;
class SdlWindow;
class SpriteCache;
class TextCache;

class SdlRenderer : public engine::Renderer {
public:
    // RGBA bytes, rows from the top.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // A pixel rectangle of the target; x, y from its top-left.
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // SDL_Renderer on the window: accelerated with vsync when available (software when asked or
    // when that fails), batching on. Null and err set when none can be made.
    static std::unique_ptr<SdlRenderer> ForWindow(SdlWindow& window, const AssetPack& assets, bool software,
                                                  std::string& err);
    // Software renderer on an off-screen picture of width x height; no display needed. Either kind
    // sets its engine's Screen size to its viewport when the engine takes it (Attached), so that
    // scenes built before the first frame see it.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, const AssetPack& assets, std::string& err);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Attached(engine::Engine& engine) override;
    // One frame; presents it on a window. Screen::SetSize gets the viewport size first.
    void Render(engine::Engine& engine) override;
    // The last frame as PNG; false and err set on failure.
    bool SavePng(const std::filesystem::path& file, std::string& err);
    // The last frame, the whole target; empty when it cannot be read. On a window the frame is
    // drawn again off-screen, as a presented one cannot be read back everywhere.
    Picture ReadPixels();

    // The whole target.
    static Rect ViewportFor(int targetWidth, int targetHeight);
    Rect viewport() const;
    // Presenting waits for the display's refresh (a renderer on a window that took vsync).
    bool vsynced() const;
    // On a window whose presenting does not wait for the display (software, or vsync refused),
    // each frame after it is presented waits for the next frame time of the display's refresh
    // rate (60 Hz when unknown); nothing otherwise. For the real clock only: a test stepping
    // frames on a virtual clock does not want them held.
    void PaceToDisplay();
    bool paced() const { return pacer_ != nullptr; }

    // The textures kept for the next frames.
    std::size_t cachedTexts() const;
    std::size_t cachedSprites() const;

private:
    SdlRenderer(const AssetPack& assets, SDL_Renderer* renderer, SDL_Surface* target, bool presents);
    void Draw(engine::Engine& engine, const Rect& vp);
    Picture ReadTarget() const;

    std::unique_ptr<SdlSystem> system_;  // first made, last gone: fonts and textures need it
    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;       // the window presented on, or null off-screen
    std::unique_ptr<FramePacer> pacer_;
    SDL_Surface* target_ = nullptr;      // the off-screen picture, or null on a window
    bool presents_ = false;
    AssetPack assets_;
    std::unique_ptr<FontStack> fonts_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::uint64_t frame_ = 0;
    engine::Engine* drawn_ = nullptr;  // the engine of the last frame
    int drawnScene_ = -1;              // the scene of the last frame
    int prefetchedScene_ = -1;         // the scene whose hidden pictures were last asked for
};

}  // namespace engine::sdl
