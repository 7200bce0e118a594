#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasList.h"

namespace engine {

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) {
    const Vector2 px = Camera::MainPixelSize();
    return canvas * ScaleFactor() + px * 0.5f;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) {
    const Vector2 px = Camera::MainPixelSize();
    const float scale = ScaleFactor();
    const Vector2 d = screen - px * 0.5f;
    return scale > 0 ? Vector2{d.x / scale, d.y / scale} : Vector2{};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return CanvasToScreenPoint(canvas); }
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return ScreenToCanvasPoint(screen); }
float Canvas::scaleFactor() const { return ScaleFactor(); }

void Canvas::Awake() { Engine::Current()->Service<CanvasList>().canvases.push_back(this); }

void Canvas::OnDestroy() { std::erase(Engine::Current()->Service<CanvasList>().canvases, this); }

}  // namespace engine
