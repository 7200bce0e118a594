// Builds pictures in memory with the libraries' own encoders (GIF, PNG, JPEG), for the decoder and
// promotion tests.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace testsupport {

struct GifFrameSpec {
    int colour;       // index into the palette: 0 black, 1 red, 2 green, 3 blue; the whole frame
    int delayCs;      // hundredths of a second
    int transparent;  // an index drawn as see-through, or NO_TRANSPARENT_COLOR
};

// A w x h GIF that loops for ever, one frame for each entry of `frames`.
inline std::string MakeGif(int w, int h, const std::vector<GifFrameSpec>& frames) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, [](GifFileType* g, const GifByteType* data, int n) {
        static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), n);
        return n;
    }, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    gif->SWidth = w;
    gif->SHeight = h;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    gif->SColorMap = GifMakeMapObject(4, colours);
    std::vector<std::vector<GifByteType>> rasters;
    for (const GifFrameSpec& f : frames) {
        rasters.emplace_back(static_cast<std::size_t>(w * h), static_cast<GifByteType>(f.colour));
        SavedImage image;
        std::memset(&image, 0, sizeof image);
        image.ImageDesc = {0, 0, w, h, false, nullptr};
        image.RasterBits = rasters.back().data();
        SavedImage* saved = GifMakeSavedImage(gif, &image);
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, f.delayCs, f.transparent};
        EGifGCBToSavedExtension(&gcb, gif, gif->ImageCount - 1);
        (void)saved;
    }
    // Loop for ever: NETSCAPE2.0 with a count of 0, before the first frame.
    const GifByteType loop[3] = {1, 0, 0};
    GifAddExtensionBlock(&gif->SavedImages[0].ExtensionBlockCount, &gif->SavedImages[0].ExtensionBlocks,
                         APPLICATION_EXT_FUNC_CODE, 11, reinterpret_cast<GifByteType*>(const_cast<char*>("NETSCAPE2.0")));
    GifAddExtensionBlock(&gif->SavedImages[0].ExtensionBlockCount, &gif->SavedImages[0].ExtensionBlocks,
                         CONTINUE_EXT_FUNC_CODE, 3, const_cast<GifByteType*>(loop));
    // Writing closes the file but leaves the frames and the palette to their maker.
    SavedImage* images = gif->SavedImages;
    const int count = gif->ImageCount;
    ColorMapObject* palette = gif->SColorMap;
    EGifSpew(gif);
    for (int i = 0; i < count; ++i) {
        GifFreeExtensions(&images[i].ExtensionBlockCount, &images[i].ExtensionBlocks);
        std::free(images[i].RasterBits);
    }
    std::free(images);
    GifFreeMapObject(palette);
    return out;
}

// w x h of one colour.
inline std::string MakePng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::string MakeJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < w; ++x)
        row.insert(row.end(), {r, g, b});
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

}  // namespace testsupport
