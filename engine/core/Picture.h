// A decoded picture in memory: 8-bit RGBA with straight alpha, rows from the top; and an animated one.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

struct AnimationFrame {
    std::shared_ptr<const Picture> picture;  // the whole canvas as it shows in this frame
    double delay = 0;                        // seconds before the next frame
};

struct Animation {
    std::vector<AnimationFrame> frames;
    // Times the file asks to play it: 0 for ever, 1 when it names no loop.
    int loopCount = 1;
    int width = 0;
    int height = 0;
};

}  // namespace engine
