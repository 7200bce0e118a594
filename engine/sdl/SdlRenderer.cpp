#include "engine/sdl/SdlRenderer.h"

#include "engine/platform/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/sdl/FontStack.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/TextLanguage.h"

namespace engine::sdl {
namespace {

// Textures not used for this many frames are freed (checked every kTrimEvery frames).
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint64_t kTrimEvery = 30;
// Pictures animated in size make a raster per size; beyond this the longest unused go at once.
constexpr std::size_t kSpriteBudgetBytes = 96u << 20;

}  // namespace

SdlRenderer::SdlRenderer(const AssetPack& assets, SDL_Renderer* renderer, SDL_Surface* target, bool presents)
    : renderer_(renderer), target_(target), presents_(presents), assets_(assets) {
    fonts_ = std::make_unique<FontStack>(assets_.FontFamilies());
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    sprites_ = std::make_unique<SpriteCache>(renderer_, assets_.sprites(), software);
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
}

SdlRenderer::~SdlRenderer() {
    // Textures and fonts go before the renderer, the renderer before SDL itself.
    texts_.reset();
    sprites_.reset();
    fonts_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (target_)
        SDL_FreeSurface(target_);
}

void SdlRenderer::Attached(Engine&) {
    const Rect vp = viewport();
    Screen::SetSize(vp.w, vp.h);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, const AssetPack& assets, bool software,
                                                    std::string& err) {
    auto system = std::make_unique<SdlSystem>();
    if (!system->ok()) {
        err = system->error();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = nullptr;
    if (!software)
        r = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        // Software all the way: the window's own pixels, not a GPU texture standing in for them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        err = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(assets, r, nullptr, true));
    made->system_ = std::move(system);
    made->window_ = window.handle();
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, const AssetPack& assets, std::string& err) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        err = "an off-screen picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made";
        return nullptr;
    }
    auto system = std::make_unique<SdlSystem>();
    if (!system->ok()) {
        err = system->error();
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        err = std::string("no off-screen renderer: ") + SDL_GetError();
        if (target)
            SDL_FreeSurface(target);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(assets, r, target, false));
    made->system_ = std::move(system);
    return made;
}

SdlRenderer::Rect SdlRenderer::ViewportFor(int targetWidth, int targetHeight) {
    return {0, 0, std::max(0, targetWidth), std::max(0, targetHeight)};
}

SdlRenderer::Rect SdlRenderer::viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ViewportFor(w, h);
}

bool SdlRenderer::vsynced() const {
    SDL_RendererInfo info{};
    if (!presents_ || SDL_GetRendererInfo(renderer_, &info) != 0)
        return false;
    // The software renderer on a window says vsync, but its present does not wait for the display.
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SdlRenderer::PaceToDisplay() {
    if (presents_ && window_ && !vsynced() && !pacer_)
        pacer_ = FramePacer::ForWindow(window_);
}

std::size_t SdlRenderer::cachedTexts() const { return texts_->size(); }
std::size_t SdlRenderer::cachedSprites() const { return sprites_->size(); }

void SdlRenderer::Draw(Engine& engine, const Rect& vp) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (vp.w > 0 && vp.h > 0) {
        const SDL_Rect area{vp.x, vp.y, vp.w, vp.h};
        SDL_RenderSetViewport(renderer_, &area);
        FrameDrawer draw(renderer_, *sprites_, *texts_, frame_, area);
        // Hidden panels are looked at once, in their scene's second frame: their rasters are ready
        // when a first window opens, and are freed like any other when none shows for a while. Not
        // in its first frame, whose own pictures come first on the workers.
        const int scene = SceneManager::ActiveScene().buildIndex;
        const bool hiddenToo = scene == drawnScene_ && scene != prefetchedScene_;
        draw.Prefetch(engine, hiddenToo);
        if (hiddenToo)
            prefetchedScene_ = scene;
        drawnScene_ = scene;
        draw.World(engine);
        draw.Canvases(engine);
    }
    // Left on the whole target, as reading the frame back reads all of it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SdlRenderer::Render(Engine& engine) {
    // Told once the fonts are found, which they are while the first frame is prepared.
    if (++frame_ == 1 && fonts_->empty())
        Debug::LogError("Fonts: none of the families in '" + assets_.fonts().string() + "' is installed; texts stay blank");
    const Rect vp = viewport();
    Screen::SetSize(vp.w, vp.h);
    if (fonts_->SetLanguage(engine.Service<TextLanguage>().name))
        texts_->Trim(UINT64_MAX);
    sprites_->TakeFinished(frame_);
    Draw(engine, vp);
    drawn_ = &engine;
    if (presents_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    if (pacer_)
        pacer_->Wait();
    // Written aside and moved in place, so that whoever waits for the file never reads half of it.
    for (const std::filesystem::path& file : ScreenCapture::TakeRequests(engine)) {
        std::string err;
        const std::filesystem::path part = file.string() + ".part";
        std::error_code ec;
        if (!SavePng(part, err) || (std::filesystem::rename(part, file, ec), ec))
            engine::Debug::LogWarning("Screenshot " + file.string() + " not written: " + (ec ? ec.message() : err));
    }

    sprites_->KeepWithin(kSpriteBudgetBytes, frame_);
    if (frame_ % kTrimEvery == 0 && frame_ > kKeepFrames) {
        texts_->Trim(frame_ - kKeepFrames);
        sprites_->Trim(frame_ - kKeepFrames);
        fonts_->Trim(frame_ - kKeepFrames);
    }
}

SdlRenderer::Picture SdlRenderer::ReadTarget() const {
    Picture picture;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return picture;
    picture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), w * 4) != 0) {
        picture.rgba.clear();
        return picture;
    }
    picture.width = w;
    picture.height = h;
    return picture;
}

SdlRenderer::Picture SdlRenderer::ReadPixels() {
    // A window's presented frame cannot be read back on every renderer: draw it again into a
    // texture of the same size, while the engine it showed still runs.
    if (!presents_ || !drawn_ || drawn_ != Engine::Current())
        return ReadTarget();
    const Rect vp = viewport();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Texture* canvas = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                                         : nullptr;
    if (!canvas || SDL_SetRenderTarget(renderer_, canvas) != 0) {
        if (canvas)
            SDL_DestroyTexture(canvas);
        return ReadTarget();
    }
    Draw(*drawn_, vp);
    Picture picture = ReadTarget();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(canvas);
    return picture;
}

bool SdlRenderer::SavePng(const std::filesystem::path& file, std::string& err) {
    Picture picture = ReadPixels();
    if (picture.rgba.empty()) {
        err = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        err = std::string("cannot hold the frame: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        err = "cannot write '" + file.string() + "': " + IMG_GetError();
    return saved;
}

}  // namespace engine::sdl
