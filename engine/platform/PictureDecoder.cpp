/*
 * Turns PNG, JPEG and GIF bytes into RGBA pixels, four bytes each, through libpng, libjpeg and
 * giflib. Stills are sent to a decoder by their leading bytes. GIFs are read through a memory
 * source, and each frame is drawn over one running canvas that is copied out as a full picture.
 * Each decoder learns the dimensions from the header and checks them before it allocates pixels.
 * Failures come back as an empty optional, with the library's state released on the way out.
 */
#include "engine/platform/PictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

// Multiplied as long long, so large header values do not overflow: 4096 x 1024 is 4194304 pixels
// and just passes, while 2048 x 2049 does not.
bool SizeAllowed(long long w, long long h) { return w > 0 && h > 0 && w * h <= PictureDecoder::kMaxPixels; }

std::optional<Picture> DecodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, so the size can be judged before the pixels are allocated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng converts
    // whatever the file holds to this format.
    image.format = PNG_FORMAT_RGBA;
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

// The base comes first so that error_exit can cast the jpeg_error_mgr pointer back to the whole
// struct and reach the jump buffer.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

std::optional<Picture> DecodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    // libjpeg's default handler exits the process, and a replacement must not return to the
    // library, so it jumps back into DecodeJpeg.
    error.base.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    error.base.output_message = [](j_common_ptr) {};  // the game's log is not the console
    // Nothing with a destructor lives between here and the jump back.
    Picture* out = new Picture;
    // Reached a second time by longjmp on any libjpeg error. The pointer is set before setjmp and
    // not changed afterwards, so its value is still defined here and the picture can be deleted.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete out;
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set between the two calls because jpeg_read_header fills in the defaults and
    // jpeg_start_decompress acts on the choice.
    info.out_color_space = JCS_EXT_RGBA;
    // Uses the error path so that the cleanup exists once.
    if (!SizeAllowed(info.image_width, info.image_height))
        std::longjmp(error.jump, 1);
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    while (info.output_scanline < info.output_height) {
        // Each row is decoded straight into its place; libjpeg advances output_scanline, which
        // ends the loop.
        JSAMPROW row = out->rgba.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    Picture p = std::move(*out);
    delete out;
    return p;
}

struct GifSource {
    std::string_view bytes;
    std::size_t at = 0;
};

// giflib's read callback. The position never passes the end, so the subtraction cannot wrap; near
// the end it returns fewer bytes than wanted, which giflib treats as a read error.
int ReadGif(GifFileType* gif, GifByteType* into, int want) {
    auto& src = *static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(want), src.bytes.size() - src.at);
    std::memcpy(into, src.bytes.data() + src.at, n);
    src.at += n;
    return static_cast<int>(n);
}

// Closes the file on every return path of DecodeGif. Colour maps and extension blocks belong to
// the file, so they must not be used after this.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() { DGifCloseFile(gif, nullptr); }
};

// One frame drawn over the canvas: its rectangle, clipped, without its see-through index.
void Compose(std::vector<std::uint8_t>& canvas, long long w, long long h, const GifImageDesc& d,
             const std::vector<GifPixelType>& raster, const ColorMapObject& map, int transparent) {
    // The frame may reach past the canvas: on a canvas 100 wide, a frame at Left 90 with Width 20
    // is drawn for x 90 to 99. The raster is still indexed with the full frame width.
    const long long x1 = std::min<long long>(w, static_cast<long long>(d.Left) + d.Width);
    const long long y1 = std::min<long long>(h, static_cast<long long>(d.Top) + d.Height);
    for (long long y = d.Top; y < y1; ++y) {
        for (long long x = d.Left; x < x1; ++x) {
            const int index = raster[static_cast<std::size_t>((y - d.Top) * d.Width + (x - d.Left))];
            // Skipped pixels leave what earlier frames drew. Without a see-through colour the
            // value is -1, which no index equals; indices beyond the colour map occur in damaged
            // files.
            if (index == transparent || index >= map.ColorCount)
                continue;
            const GifColorType& c = map.Colors[index];
            std::uint8_t* px = &canvas[static_cast<std::size_t>((y * w + x) * 4)];
            px[0] = c.Red, px[1] = c.Green, px[2] = c.Blue, px[3] = 255;
        }
    }
}

// The frame's indices, rows in order whether or not the file interlaces them.
bool ReadRaster(GifFileType* gif, const GifImageDesc& d, std::vector<GifPixelType>& raster) {
    // The caller has checked the frame's size, so this allocation is bounded and the pixel count
    // fits the int that DGifGetLine takes.
    raster.assign(static_cast<std::size_t>(d.Width) * d.Height, 0);
    if (!d.Interlace)
        return DGifGetLine(gif, raster.data(), static_cast<int>(raster.size())) == GIF_OK;
    // Interlaced rows arrive in four passes: for a height of 10 they are 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9.
    static constexpr int kOffset[] = {0, 4, 2, 1}, kJump[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kOffset[pass]; y < d.Height; y += kJump[pass])
            if (DGifGetLine(gif, raster.data() + static_cast<std::size_t>(y) * d.Width, d.Width) != GIF_OK)
                return false;
    return true;
}

}  // namespace

std::optional<Picture> PictureDecoder::DecodeStill(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3))
        return DecodeJpeg(bytes);
    return std::nullopt;
}

// Read record by record rather than all at once, so that every frame's size is checked before
// anything is made for it.
std::optional<Animation> PictureDecoder::DecodeGif(std::string_view bytes) {
    GifSource src{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, ReadGif, &error);
    if (!gif)
        return std::nullopt;
    const GifCloser closer{gif};
    const long long w = gif->SWidth, h = gif->SHeight;
    if (!SizeAllowed(w, h))
        return std::nullopt;

    Animation anim;
    anim.width = static_cast<int>(w);
    anim.height = static_cast<int>(h);
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(w * h * 4), 0);
    std::vector<GifPixelType> raster;
    std::optional<int> loops;
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};  // of the next frame
    // Only the terminator record ends the loop normally. A file cut off before it gives none, even
    // if earlier frames were decoded.
    for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return std::nullopt;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return std::nullopt;
            // Extension blocks start with their length, so the length is checked before the 11
            // characters are compared.
            const bool netscape = code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                                  std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
            if (code == GRAPHICS_EXT_FUNC_CODE && block)
                DGifExtensionToGCB(block[0], block + 1, &gcb);
            // "NETSCAPE2.0" is followed by a sub-block 1, lo, hi: the loop count (0 for ever).
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return std::nullopt;
                // Low byte first: 44, 1 gives 44 + 256 = 300. The first count found wins.
                if (netscape && block && block[0] >= 3 && block[1] == 1 && !loops)
                    loops = block[2] | (block[3] << 8);
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK)
                return std::nullopt;
            const GifImageDesc& d = gif->Image;
            const long long frames = static_cast<long long>(anim.frames.size()) + 1;
            // Each frame is stored as a full canvas however small its rectangle, so the canvas
            // size is what counts, including the frame about to be added. At 2048 x 2048 four
            // frames fit and a fifth is refused.
            if (!SizeAllowed(d.Width, d.Height) || frames * w * h > kMaxAnimationPixels)
                return std::nullopt;
            // A frame's own colour map takes precedence over the file's shared one.
            const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
            if (!map || !ReadRaster(gif, d, raster))
                return std::nullopt;
            // The copy has to be taken before drawing, and is made only when this frame is to be
            // undone afterwards.
            const std::vector<std::uint8_t> before = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas : std::vector<std::uint8_t>{};
            Compose(canvas, w, h, d, raster, *map, gcb.TransparentColor);
            // The delay is in hundredths of a second: 7 becomes 0.07. Disposal comes after this
            // copy, as it affects only what the next frame is drawn on.
            anim.frames.push_back({std::make_shared<Picture>(Picture{anim.width, anim.height, canvas}), gcb.DelayTime / 100.0});
            if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
                const long long x1 = std::min<long long>(w, static_cast<long long>(d.Left) + d.Width);
                // Clears the clipped rectangle to transparent. The check on Left matters for a
                // frame wholly to the right of the canvas, where the count would be negative.
                for (long long y = d.Top; y < std::min<long long>(h, static_cast<long long>(d.Top) + d.Height); ++y)
                    if (d.Left < x1)
                        std::fill_n(&canvas[static_cast<std::size_t>((y * w + d.Left) * 4)], (x1 - d.Left) * 4, 0);
            } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
                canvas = before;
            }
            // A control block applies to one image only; without the reset, its delay and
            // transparency would carry over to a frame that has none.
            gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        }
    }
    if (anim.frames.empty())
        return std::nullopt;
    // Without a loop block the animation plays once.
    anim.loopCount = loops.value_or(1);
    return anim;
}

}  // namespace engine
