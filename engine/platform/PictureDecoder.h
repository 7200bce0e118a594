// Downloaded pictures into pixels: PNG and JPEG stills, and GIFs into their frames. Bytes from
// outside: anything that does not decode, or would be too large, gives none and never stops the game.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Picture.h"

namespace engine {

class PictureDecoder {
public:
    // Pixels a picture may have (a 2048 x 2048 canvas), and all frames of an animation together
    // (64 MB of pixels).
    static constexpr long long kMaxPixels = 2048LL * 2048;
    static constexpr long long kMaxAnimationPixels = 16LL << 20;

    // A PNG or a JPEG (told by its first bytes).
    static std::optional<Picture> DecodeStill(std::string_view bytes);
    // Every frame composed as it shows, with its delay; a GIF without a frame is none.
    static std::optional<Animation> DecodeGif(std::string_view bytes);
};

}  // namespace engine
