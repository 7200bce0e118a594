// The canvases of one engine that have woken and are not destroyed, in the order they woke; the event
// system walks them to hit interface elements. The masks likewise: most screens have none, and the
// walk asks every object for one.
#pragma once
#include <vector>

namespace engine {

class Canvas;
class RectMask2D;

struct CanvasList {
    std::vector<Canvas*> canvases;
    std::vector<RectMask2D*> masks;
};

}  // namespace engine
