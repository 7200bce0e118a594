// Draws the loaded scenes once at the end of every frame. The base draws nothing, which is the
// headless renderer; real ones walk Engine::Roots() in sibling order.
#pragma once

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine&) {}
};

}  // namespace engine
