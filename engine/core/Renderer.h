// Draws the loaded scenes once at the end of every frame. The base draws nothing, which is the
// headless renderer; real ones walk Engine::Roots() in sibling order.
#pragma once

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    // The engine has taken this renderer (SetRenderer), before any frame it draws.
    virtual void Attached(Engine&) {}
    virtual void Render(Engine&) {}
};

}  // namespace engine
