/*
 * Wraps one SDL window and gives its size both in window points and in drawable pixels. Open takes
 * a share of the video subsystem that the destructor gives back. Sizes are asked from SDL at each
 * call and not stored, so they follow resizing and a renderer made later. DrawableSize supplies
 * the pixels, ViewportFor turns them into the viewport, and WindowToViewport and ApplyScreenSize
 * build on both.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine::sdl {
namespace {

constexpr int kFallbackHeight = 720;
constexpr float kShareOfUsableHeight = 0.85f;

// 9:16 in about 85 % of the usable height of the first display.
void DefaultSize(int& width, int& height) {
    SDL_Rect usable{};
    height = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0
                 ? static_cast<int>(static_cast<float>(usable.h) * kShareOfUsableHeight)
                 : kFallbackHeight;
    // A usable height of 1040 gives 884 and a width of 497, as integer division drops the
    // fraction. The minimum of 480 gives 270, so this floor keeps the width at its minimum too.
    height = std::max(height, SdlWindow::kMinHeight);
    width = height * 9 / 16;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& err) {
    // SDL counts the starts of a part, so the window holds its own share of the video part.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // One missing side replaces both, so a width given alone is not kept.
    if (width <= 0 || height <= 0)
        DefaultSize(width, height);
    width = std::max(width, kMinWidth);
    height = std::max(height, kMinHeight);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        err = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, kMinWidth, kMinHeight);
    return std::unique_ptr<SdlWindow>(new SdlWindow(w));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

namespace {

// The renderer's output when there is one (it knows the real pixels), else the window's pixels.
void DrawableSize(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window); r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0)
        return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &w, &h);
#else
    SDL_GL_GetDrawableSize(window, &w, &h);
#endif
    // Points are the last resort; they equal pixels only on a display without scaling.
    if (w <= 0 || h <= 0)
        SDL_GetWindowSize(window, &w, &h);
}

}  // namespace

int SdlWindow::drawableWidth() const {
    int w = 0;
    int h = 0;
    DrawableSize(window_, w, h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0;
    int h = 0;
    DrawableSize(window_, w, h);
    return h;
}

SdlWindow::Rect SdlWindow::ViewportFor(int targetWidth, int targetHeight) {
    return {0, 0, std::max(targetWidth, 0), std::max(targetHeight, 0)};
}

SdlWindow::Rect SdlWindow::viewport() const {
    int w = 0;
    int h = 0;
    DrawableSize(window_, w, h);
    return ViewportFor(w, h);
}

Vector2 SdlWindow::WindowToViewport(float x, float y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int dw = 0;
    int dh = 0;
    DrawableSize(window_, dw, dh);
    // A window side of 0 scales by 1 instead of dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    const Rect vp = ViewportFor(dw, dh);
    // With a 400 x 800 window and an 800 x 1600 drawable, the point (100, 200) scales to (200,
    // 400) and becomes (200, 1200), since y is counted up from the bottom.
    return {x * sx - static_cast<float>(vp.x), static_cast<float>(vp.y + vp.h) - y * sy};
}

void SdlWindow::ApplyScreenSize() const {
    const Rect vp = viewport();
    Screen::SetSize(vp.w, vp.h);
}

}  // namespace engine::sdl
