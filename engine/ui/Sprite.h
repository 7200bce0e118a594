// A named picture from the asset pack and its size in pixels (128 px = 1 world unit).
#pragma once
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    int width = 128;
    int height = 128;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top, pixels, for sliced drawing
};

}  // namespace engine
