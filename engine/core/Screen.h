// The drawing area of the game in pixels (the window's viewport, or the off-screen picture). One per
// process, as there is one display; the renderer sets it from the viewport it draws into.
#pragma once

namespace engine {

class Screen {
public:
    static int width();   // 720 until a backend sets it
    static int height();  // 1280
    // Also sets pixelWidth/pixelHeight of every camera of the current engine; cameras made later
    // take it in Awake. Sizes below 1 are refused (the size stays).
    static void SetSize(int width, int height);
};

}  // namespace engine
