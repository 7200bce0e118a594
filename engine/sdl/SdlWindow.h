// The game's window: portrait, resizable and high-DPI. It knows the drawable size in pixels and the
// viewport inside it (all of it: the game fits itself to any shape), and turns window points into
// viewport pixels for the event system.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"

struct SDL_Window;

namespace engine::sdl {

class SdlWindow {
public:
    // A pixel rectangle; x, y from the drawable's top-left (SDL's convention).
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    static constexpr int kMinWidth = 270;
    static constexpr int kMinHeight = 480;

    // Null (and err set) when no display can be opened. A width or height of 0 or less picks the
    // default size: 9:16 at about 85 % of the display's usable height.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& err);

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const;

    // Window size in points (what mouse events report) and drawable size in pixels.
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;

    // The viewport inside the drawable, in drawable pixels.
    Rect viewport() const;
    // The viewport rule for any target size (also used off-screen).
    static Rect ViewportFor(int targetWidth, int targetHeight);

    // A window point (origin top-left, y down) as viewport pixels (origin bottom-left, y up).
    Vector2 WindowToViewport(float x, float y) const;

    // Gives the viewport size to engine::Screen (also done by SdlInput on every resize).
    void ApplyScreenSize() const;

private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}

    SDL_Window* window_ = nullptr;
};

}  // namespace engine::sdl
