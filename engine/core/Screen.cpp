#include "engine/core/Screen.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct SizeListeners {
    std::vector<Screen::SizeListener> listeners;
};

struct Size {
    int width = 720;
    int height = 1280;
};

Size& Current() {
    static Size size;
    return size;
}

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; the cameras must keep a usable size.
    if (width < 1 || height < 1)
        return;
    Current() = {width, height};
    if (Engine* e = Engine::Current())
        for (const SizeListener& l : e->Service<SizeListeners>().listeners)
            l(width, height);
}

void Screen::AddSizeListener(Engine& engine, SizeListener listener) {
    engine.Service<SizeListeners>().listeners.push_back(std::move(listener));
}

}  // namespace engine
