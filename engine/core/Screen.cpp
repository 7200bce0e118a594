/*
 * Reads and writes the drawing size kept in the current engine's definition, so this class holds
 * no size of its own. SetSize stores both numbers before it calls that engine's listeners, which
 * can therefore already read the new size through width() and height().
 */
#include "engine/core/Screen.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct SizeListeners {
    std::vector<Screen::SizeListener> listeners;
};

}  // namespace

int Screen::width() { return Engine::Required("Screen::width").def().screenWidth; }
int Screen::height() { return Engine::Required("Screen::height").def().screenHeight; }

void Screen::SetSize(int width, int height) {
    Engine& e = Engine::Required("Screen::SetSize");
    // A minimised window reports 0; the cameras must keep a usable size.
    if (width < 1 || height < 1)
        return;
    e.def().screenWidth = width;
    e.def().screenHeight = height;
    for (const SizeListener& l : e.Service<SizeListeners>().listeners)
        l(width, height);
}

void Screen::AddSizeListener(Engine& engine, SizeListener listener) {
    engine.Service<SizeListeners>().listeners.push_back(std::move(listener));
}

}  // namespace engine
