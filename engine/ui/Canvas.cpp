/*
 * Converts points between canvas units and screen pixels through the main camera's mapping, the
 * instance methods forwarding to the static ones. It also keeps the engine's CanvasList in step
 * with the canvases' lives.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasList.h"

namespace engine {

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) { return Camera::MainReferenceToScreen(canvas); }
Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) { return Camera::MainScreenToReference(screen); }

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return CanvasToScreenPoint(canvas); }
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return ScreenToCanvasPoint(screen); }
float Canvas::scaleFactor() const { return ScaleFactor(); }

void Canvas::Awake() { Engine::Current()->Service<CanvasList>().canvases.push_back(this); }

// Removes the entry so the pointer's raycast does not follow a dangling pointer.
void Canvas::OnDestroy() { std::erase(Engine::Current()->Service<CanvasList>().canvases, this); }

}  // namespace engine
