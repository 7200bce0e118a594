// The drawing area of the game in pixels (the window's viewport, or the off-screen picture), of the
// current engine: it starts at the EngineDef's size, and the renderer sets it from the viewport it
// draws into.
#pragma once
#include <functional>

namespace engine {

class Engine;

class Screen {
public:
    static int width();   // EngineDef::screenWidth (720) until a backend sets it
    static int height();  // EngineDef::screenHeight (1280)
    // Also tells the current engine's size listeners (its cameras); what is made later reads the
    // size itself. Sizes below 1 are refused (the size stays).
    static void SetSize(int width, int height);

    // Called by SetSize, in the order added, for as long as the engine lives: how the layers above
    // the core follow the size without the core knowing them.
    using SizeListener = std::function<void(int width, int height)>;
    static void AddSizeListener(Engine& engine, SizeListener listener);
};

}  // namespace engine
