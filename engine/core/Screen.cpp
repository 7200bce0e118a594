#include "engine/core/Screen.h"

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "engine/input/CameraList.h"

namespace engine {
namespace {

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
        for (Camera* c : e->Service<CameraList>().cameras) {
            c->pixelWidth = width;
            c->pixelHeight = height;
        }
}

}  // namespace engine
