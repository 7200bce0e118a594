// Feeds arbitrary bytes to the picture decoders, as a download could: they must refuse, never crash,
// hang or ask for unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)engine::PictureDecoder::DecodeGif(bytes);
    (void)engine::PictureDecoder::DecodeStill(bytes);
    return 0;
}
