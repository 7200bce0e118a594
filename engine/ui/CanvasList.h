// The canvases of one engine that have woken and are not destroyed, in the order they woke; the event
// system walks them to hit interface elements.
#pragma once
#include <vector>

namespace engine {

class Canvas;

struct CanvasList {
    std::vector<Canvas*> canvases;
};

}  // namespace engine
