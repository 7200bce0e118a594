// The asset pack's SVG pictures rasterised at the whole pixel size they are drawn at (kept per name
// and size while used), stretched to fill the raster exactly so that pieces drawn edge to edge meet
// without seams, and copied without scaling.
//
// A picture whose size animates (popping, pulsing, growing effects) would need a new raster every
// frame; while a picture name is asked new sizes frame after frame, a size it has no raster for is
// drawn from one of its rasters of a similar size (larger ones first), scaled while copied, or
// else rasterised somewhat larger, at a size of a coarse grid. A size held for kSettleFrames frames
// running gets its own raster: at rest every picture is drawn at its exact size (a large one
// drawn on a worker thread meanwhile, so that the frame it comes to rest in does not wait for it).
// The byte budget bounds the rest.
//
// Want asks for a raster ahead of its drawing: a picture with no raster near that size is drawn on
// a worker, so that the rasters a frame lacks are made side by side instead of one after another,
// and those of hidden panels before they show. A finished drawing is taken at the next frame's
// start, or waited for by the Get that needs it.
//
// On a software renderer a tint held from one frame to the next is baked into a copy of the
// raster: SDL's software copy with a colour tint runs a slow per-pixel path.
#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/ui/Sprite.h"

namespace engine::sdl {

class SpriteCache {
public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully covered: copied without blending when untinted
        std::uint64_t lastUsed = 0;
        SDL_Texture* tinted = nullptr;   // the picture with `tint` baked in
        std::uint32_t tint = 0xFFFFFF;   // 0xRRGGBB of `tinted`
        std::uint32_t asked = 0xFFFFFF;  // the last tint asked, and in which frame
        std::uint64_t askedAt = 0;
        // The sprite and size before snapping it was made for, at rest; empty while in motion.
        std::tuple<std::string, int, int> nominal;
    };
    // What to copy for a tinted draw, and whether the tint is still to be applied while copying.
    struct Paint {
        SDL_Texture* texture = nullptr;
        bool tintWhileCopying = false;
    };

    // Frames a new size is held before it gets its own raster while its picture is in motion.
    static constexpr std::uint64_t kSettleFrames = 8;
    // While in motion a raster up to kNearFactor times larger or smaller stands in for a size;
    // new ones are made at sizes of a grid kGridStep times apart.
    static constexpr double kNearFactor = 1.5;
    static constexpr double kGridStep = 1.25;
    static constexpr double kHeadroom = 1.2;  // a raster made in motion: at the grid above this
    // A picture of at least this many pixels that comes to rest after moving is drawn on a worker
    // thread while the raster that stood in for it goes on standing in.
    static constexpr long kLargeArea = 256 * 256;

    // `bakeTints`: bake held tints into copies (for software renderers).
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, bool bakeTints = false)
        : renderer_(renderer), dir_(std::move(spritesDir)), bakeTints_(bakeTints) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A sprite with pixels of its own: their texture, at their size (copied scaled, filtered).
    // Otherwise the sprite rasterised at width x height pixels (rounded), or while its size is in motion at a
    // size near that. A picture that cannot be read gives the "error" picture instead, or null when
    // that is missing too; each such name is logged once.
    // `nominalWidth` x `nominalHeight`: the size before the picture's edges were put on whole
    // pixels, which tells whether it is in motion (none: width x height).
    Raster* Get(const Sprite& sprite, float width, float height, std::uint64_t frame, float nominalWidth = 0,
                float nominalHeight = 0);
    // Starts rasterising the sprite at width x height on a worker unless it has that raster, is in
    // motion or has a raster near that size; the raster, when there, counts as used in this frame.
    void Want(const Sprite& sprite, float width, float height, std::uint64_t frame, float nominalWidth = 0,
              float nominalHeight = 0);
    // Keeps the drawings finished on workers as rasters (used in this frame).
    void TakeFinished(std::uint64_t frame);
    // The raster tinted with rgb (0xRRGGBB): a baked copy when the same tint was asked the frame
    // before and tints are baked, else the raster's texture to be tinted while copied.
    Paint Tinted(Raster& raster, std::uint32_t rgb, std::uint64_t frame);
    // The side of the grid at or above a side in pixels.
    static int GridSide(int side);
    // Frees the rasters not used since frame keepSince.
    void Trim(std::uint64_t keepSince);
    // Frees the longest unused rasters (not those of this frame) until they take at most budget bytes.
    void KeepWithin(std::size_t budget, std::uint64_t frame);
    // Waits for the pictures being drawn on workers (they are taken on their next Get).
    void FinishPending();
    std::size_t pending() const { return jobs_.size(); }
    std::size_t size() const { return rasters_.size(); }
    std::size_t bytes() const { return bytes_; }

    static constexpr const char* kErrorSprite = "error";

private:
    using Key = std::tuple<std::string, int, int>;
    // A size asked without a raster of its own: the frames of its current run.
    struct Ask {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
    };
    // The last two frames in which a picture was asked a size new to it.
    struct Motion {
        std::uint64_t last = 0;
        std::uint64_t before = 0;
    };

    static Key Nominal(const std::string& name, float width, float height, float nominalWidth, float nominalHeight);
    // Notes the ask of a size without a raster; true when its picture was asked new sizes in the
    // frames before (it is in motion).
    bool Note(const Key& key, std::uint64_t frame);
    // A raster a pixel off key (each way) was made for the same nominal size: the picture slides,
    // its edges falling on other pixels, at one size.
    bool Sliding(const Key& key, const Key& nominal) const;
    const std::string* Document(const std::string& name);
    // A document drawn at w x h, ARGB8888 (or null and why); safe on any thread. A large picture is
    // drawn in pieces of rows on threads of their own.
    struct Drawn {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    static Drawn DrawSvg(const std::string& doc, int w, int h);
    // The document already sized to w x h, drawn whole.
    static Drawn DrawSized(const std::string& sized, int w, int h);
    // The drawn picture kept as the raster of name at w x h; null (logged once) when not drawn.
    Raster* Store(const std::string& name, int w, int h, Drawn drawn, std::uint64_t frame);
    // Starts drawing name at w x h on a worker; false when it has no document.
    bool StartDrawing(const std::string& name, int w, int h);
    Raster* Rasterise(const std::string& name, int w, int h, std::uint64_t frame);
    // Rasterise, or the error picture at that size.
    Raster* Make(const std::string& name, int w, int h, std::uint64_t frame, const Key& nominal = {});
    // The drawable raster of the name that best stands in for w x h, or null.
    Raster* Near(const std::string& name, int w, int h);
    void Free(std::map<Key, Raster>::iterator it);
    static std::size_t Bytes(const Raster& r) {
        const std::size_t one = static_cast<std::size_t>(r.width) * r.height * 4;
        return one * ((r.texture ? 1 : 0) + (r.tinted ? 1 : 0));
    }

    // The texture of a sprite's own pixels, which it keeps alive so that the address stays theirs.
    struct PixelRaster {
        std::shared_ptr<const Picture> pixels;
        Raster raster;
    };
    Raster* FromPixels(const Sprite& sprite, std::uint64_t frame);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::map<const Picture*, PixelRaster> pixelRasters_;
    std::map<std::string, std::string, std::less<>> documents_;  // file text by sprite name
    std::set<std::string, std::less<>> missing_;                 // names already reported
    bool bakeTints_ = false;
    std::map<Key, Raster> rasters_;
    std::map<Key, Ask> asks_;
    std::map<Key, std::future<Drawn>> jobs_;
    std::map<std::string, Motion, std::less<>> motion_;
    std::size_t bytes_ = 0;  // pixels of the rasters held (and of their tinted copies), 4 bytes each
};

}  // namespace engine::sdl
