/*
 * Writes each new screen size into the cameras listed at that moment; the listener keeps this
 * list's address.
 */
#include "engine/input/CameraList.h"

#include "engine/core/Screen.h"
#include "engine/input/Camera.h"

namespace engine {

CameraList::CameraList(Engine& engine) {
    Screen::AddSizeListener(engine, [this](int width, int height) {
        for (Camera* c : cameras) {
            c->pixelWidth = width;
            c->pixelHeight = height;
        }
    });
}

}  // namespace engine
