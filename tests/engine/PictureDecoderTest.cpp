// Downloaded pictures into pixels: GIF frames with their delays, PNG and JPEG stills, and bytes that
// are no picture refused.
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PictureDecoder.h"
#include "tests/support/PictureMaker.h"

namespace {

using engine::PictureDecoder;
using testsupport::GifFrameSpec;
using testsupport::MakeGif;
using testsupport::MakeJpeg;
using testsupport::MakePng;

// RGBA of the pixel at x, y.
std::array<int, 4> Pixel(const engine::Picture& p, int x, int y) {
    // Rows follow one another with four bytes per pixel. In a picture 4 wide, pixel (3, 2) starts
    // at (2 * 4 + 3) * 4 = 44, the last pixel of 48 bytes. x and y must lie inside the picture.
    const std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)];
    return {px[0], px[1], px[2], px[3]};
}

TEST(PictureDecoderTest, AGifGivesEveryFrameWithItsDelayAndLoopCount) {
    // Each entry gives a colour index, a delay in hundredths of a second and the transparent
    // index. A delay of 25 must come out as 0.25 s, and a delay of 0 stays 0.
    const std::string gif = MakeGif(4, 3, {{1, 10, NO_TRANSPARENT_COLOR}, {2, 25, NO_TRANSPARENT_COLOR},
                                           {3, 0, 3},  // all see-through: the green frame shows on
                                           {3, 5, NO_TRANSPARENT_COLOR}});
    const auto anim = PictureDecoder::DecodeGif(gif);
    ASSERT_TRUE(anim.has_value());
    EXPECT_EQ(anim->width, 4);
    EXPECT_EQ(anim->height, 3);
    EXPECT_EQ(anim->loopCount, 0);
    struct Want {
        double delay;
        std::array<int, 4> pixel;
    };
    const Want want[] = {{0.10, {255, 0, 0, 255}}, {0.25, {0, 255, 0, 255}}, {0.0, {0, 255, 0, 255}},
                         {0.05, {0, 0, 255, 255}}};
    // Stops the test on a wrong count, since the loop below indexes the frames by the expected
    // list.
    ASSERT_EQ(anim->frames.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const engine::AnimationFrame& f = anim->frames[i];
        EXPECT_DOUBLE_EQ(f.delay, want[i].delay);
        // Each frame is a full canvas of 4 x 3 pixels with 4 bytes each, even the see-through one,
        // which repeats the green below it. The size is asserted before Pixel() reads from it.
        ASSERT_EQ(f.picture->rgba.size(), 4u * 3 * 4);
        EXPECT_EQ(Pixel(*f.picture, 0, 0), want[i].pixel);
        EXPECT_EQ(Pixel(*f.picture, 3, 2), want[i].pixel);
    }
}

TEST(PictureDecoderTest, BytesThatAreNoPictureAreRefused) {
    const std::string gif = MakeGif(8, 8, {{1, 10, NO_TRANSPARENT_COLOR}, {2, 10, NO_TRANSPARENT_COLOR}});
    // A one-pixel canvas with a frame of 42919 x 42919 (found by the fuzzer).
    const char frameTooLarge[] =
        "GIF89a\001\371\001\000\200\000\000\377\377\377\000\000\000!\371\004\001\000\000\000\000,"
        "\247\247\247\247\247\247\247\247\000\000\000\000\001\000\001\000\000\002\002D\001\000;";
    std::string huge = gif;  // a 65535 x 65535 canvas
    // Bytes 6 to 9 of a GIF hold the canvas width and height, two bytes each. With all four at
    // 0xff, both become 65535.
    huge[6] = huge[7] = huge[8] = huge[9] = '\xff';
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The bytes of the too large frame contain zeros, so that string is built with an explicit
    // length, less the literal's closing zero; otherwise it would end at the first zero.
    const Case cases[] = {
        {"nothing", ""},
        {"half a gif", gif.substr(0, gif.size() / 2)},
        {"only the header", gif.substr(0, 13)},
        {"a canvas too large", huge},
        {"a frame too large", std::string(frameTooLarge, sizeof frameTooLarge - 1)},
        {"text", "GIF89a but not really"},
        {"a png signature and nothing else", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"a jpeg start and nothing else", std::string("\xff\xd8\xff\xe0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both decoders get each input, so a PNG or JPEG start must also be refused as a GIF, and
        // a broken GIF as a still.
        EXPECT_FALSE(PictureDecoder::DecodeGif(c.bytes).has_value());
        EXPECT_FALSE(PictureDecoder::DecodeStill(c.bytes).has_value());
    }
}

TEST(PictureDecoderTest, StillsAreTakenFromPngAndJpeg) {
    const auto png = PictureDecoder::DecodeStill(MakePng(5, 2, 10, 200, 30));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 2);
    // PNG is lossless, so the last pixel of the 5 x 2 picture must match exactly, with full alpha
    // filled in.
    EXPECT_EQ(Pixel(*png, 4, 1), (std::array<int, 4>{10, 200, 30, 255}));

    const auto jpeg = PictureDecoder::DecodeStill(MakeJpeg(16, 8, 250, 10, 10));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    const auto px = Pixel(*jpeg, 15, 7);
    // JPEG is lossy, so the colours may be off by up to 8. Alpha is not stored in the file and
    // must be exactly 255.
    EXPECT_NEAR(px[0], 250, 8);
    EXPECT_NEAR(px[1], 10, 8);
    EXPECT_EQ(px[3], 255);
}

}  // namespace
