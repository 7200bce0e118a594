// A named picture from the asset pack and its size in pixels (128 px = 1 world unit); or a picture
// made while the game runs (a download), drawn from its own pixels.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Picture.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 128;
    int height = 128;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top, pixels, for sliced drawing
    std::shared_ptr<const Picture> pixels;  // set: drawn from these, width x height, not from the pack
};

}  // namespace engine
