/*
 * Turns SVG sprites into textures of the pixel size they are drawn at and keeps them by name,
 * width and height. Get returns a kept raster, lends a near one while a picture changes size, or
 * draws through Make, Rasterise and Store. Worker threads only make surfaces, held as futures in
 * jobs_; Store makes the textures on the calling thread, so calls belong on the renderer's thread.
 * asks_ and motion_ record how sizes change, and the lastUsed frames decide what Trim and
 * KeepWithin free.
 */
#include "engine/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 4096;

// The raster side for a drawn side: the same whole number of pixels, so that the picture is copied
// without scaling (the software renderer scales through a temporary surface of the whole size).
int RasterSide(float drawn) {
    // Written as a negation so that NaN also gives 0, which callers take as nothing to draw.
    // Otherwise 0.2 gives 1, 99.5 gives 100 and 9000 gives 4096.
    if (!(drawn > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround(drawn)), 1, kMaxSide);
}

// Every pixel of the raster (ARGB8888) has full alpha.
bool Opaque(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u)
                return false;
    }
    return true;
}

// The view box of a document whose root has width x height: its own, else the whole picture.
struct ViewBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Reads four numbers parted by blanks or commas, as in "0 0 24 24". Null if one is missing or not
// finite, or if the width or height is not above 0.
std::optional<ViewBox> ParseViewBox(std::string_view text) {
    double v[4];
    std::size_t i = 0;
    for (double& n : v) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), n);
        if (ec != std::errc() || !std::isfinite(n))
            return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
    }
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;
    return ViewBox{v[0], v[1], v[2], v[3]};
}

// The document with its root sized w x h and told to stretch: SDL_image keeps the proportions and
// rounds the raster up, which leaves half-covered edge pixels; a stretched root fills it exactly.
// With `rows`, only the rows [top, top + rows) of that raster: the root is sized w x rows and
// looks at that part of the view box, so that the pieces drawn apart join into the whole.
std::string Stretched(const std::string& doc, int w, int h, int top = 0, std::optional<int> rows = std::nullopt) {
    std::string why;
    std::size_t rootEnd = 0;
    std::string viewBox;
    const std::optional<Sprite> root = SpriteCatalog::Parse(doc, why, &rootEnd, &viewBox);
    if (!root)
        return doc;
    std::string extra = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(rows.value_or(h)) +
                        "\" preserveAspectRatio=\"none\"";
    if (rows) {
        // For a 24 x 24 root without a view box, h 300, top 100 and rows 100 give "0 8 24 8", the
        // middle third, at the same scale as the whole raster.
        ViewBox box{0, 0, static_cast<double>(root->width), static_cast<double>(root->height)};
        if (!viewBox.empty())
            box = ParseViewBox(viewBox).value_or(box);
        const auto number = [](double v) {
            char buf[32];
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, ec == std::errc() ? end : buf);
        };
        extra += " viewBox=\"" + number(box.x) + " " + number(box.y + box.h * top / h) + " " + number(box.w) + " " +
                 number(box.h * *rows / h) + "\"";
    } else if (viewBox.empty()) {
        // Without a view box, a new width and height would enlarge the canvas but not the drawing;
        // "0 0 24 24" makes a 24 x 24 picture scale along.
        extra += " viewBox=\"0 0 " + std::to_string(root->width) + " " + std::to_string(root->height) + "\"";
    }
    // Later attributes win, so the originals can stay.
    return doc.substr(0, rootEnd) + extra + doc.substr(rootEnd);
}

// Whether the picture draws the same in pieces: lengths in percent are of the view box, which a
// piece narrows, except in gradients laid over their shape's own bounds and in their stops; and a
// view box of its own must be one that the pieces can narrow.
bool DrawsInPieces(const std::string& doc) {
    std::string why;
    std::string viewBox;
    if (!SpriteCatalog::Parse(doc, why, nullptr, &viewBox) || (!viewBox.empty() && !ParseViewBox(viewBox)))
        return false;
    for (std::size_t at = doc.find('%'); at != std::string::npos; at = doc.find('%', at + 1)) {
        // Looks for the tag around the percent sign. A sign outside a tag, as in the text of a
        // style sheet, cannot be judged here and rules out pieces.
        const std::size_t open = doc.rfind('<', at);
        const std::size_t lastClose = doc.rfind('>', at);
        const std::size_t close = doc.find('>', at);
        if (open == std::string::npos || close == std::string::npos || (lastClose != std::string::npos && lastClose > open))
            return false;
        const std::string_view tag(doc.data() + open, close - open);
        // Gradients use their shape's bounds by default, so only userSpaceOnUse ties them to the
        // view box. A stop with offset 50% passes; a rect with width 50% does not.
        const bool boxGradient = (tag.starts_with("<linearGradient") || tag.starts_with("<radialGradient")) &&
                                 tag.find("userSpaceOnUse") == std::string_view::npos;
        if (!boxGradient && !tag.starts_with("<stop"))
            return false;
    }
    return true;
}

// Pieces of rows for a picture this large, drawn side by side: the rasteriser runs on one core.
int Pieces(int w, int h) {
    constexpr long kPieceArea = 512 * 512;
    constexpr int kMinRows = 96;
    constexpr int kMaxPieces = 8;
    // 1024 x 1024 on four cores gives min(1024 / 96, 4) = 4 pieces. 2000 x 150 is over the area
    // too but gives 1, as 150 / 96 rounds down.
    if (static_cast<long>(w) * h < kPieceArea)
        return 1;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(h / kMinRows, cores), 1, kMaxPieces);
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [key, job] : jobs_)
        if (SDL_Surface* surface = job.get().surface)
            SDL_FreeSurface(surface);
    jobs_.clear();
    // Destroys every texture, so the renderer must still exist: SDL destroys a renderer's textures
    // along with it.
    Trim(UINT64_MAX);
}

// Reads a file once and keeps its text. Names that fail go to missing_, so the error is logged
// once and the disk is not asked again. Store also adds names there and erases their text, so a
// returned pointer holds only until then.
const std::string* SpriteCache::Document(const std::string& name) {
    if (auto it = documents_.find(name); it != documents_.end())
        return &it->second;
    if (missing_.contains(name))
        return nullptr;
    // A name is only ever a file name inside the sprites folder.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.starts_with(".")) {
        missing_.insert(name);
        Debug::LogError("Sprites: '" + name + "' is not a picture name");
        return nullptr;
    }
    const std::filesystem::path file = dir_ / (name + ".svg");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    if (!in || text.str().empty()) {
        missing_.insert(name);
        Debug::LogError("Sprites: cannot read '" + file.string() + "'");
        return nullptr;
    }
    return &documents_.emplace(name, text.str()).first->second;
}

SpriteCache::Drawn SpriteCache::DrawSized(const std::string& sized, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    // SDL keeps its error text per thread, so it is copied into the result on the thread that
    // failed.
    if (!surface)
        return {nullptr, IMG_GetError()};
    // In the target's channel order: the software renderer blends same-order pixels on a fast path.
    SDL_Surface* ordered = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return {ordered, ordered ? std::string() : std::string(SDL_GetError())};
}

SpriteCache::Drawn SpriteCache::DrawSvg(const std::string& doc, int w, int h) {
    const int pieces = Pieces(w, h);
    if (pieces == 1 || !DrawsInPieces(doc))
        return DrawSized(Stretched(doc, w, h), w, h);
    std::vector<std::future<Drawn>> drawing;
    for (int i = 0; i < pieces; ++i) {
        // Both sides of a cut use the same formula, so pieces neither overlap nor leave gaps: 1000
        // rows in 3 pieces start at 0, 333 and 666 and hold 333, 333 and 334.
        const int top = h * i / pieces;
        const int rows = h * (i + 1) / pieces - top;
        drawing.push_back(std::async(std::launch::async, [piece = Stretched(doc, w, h, top, rows), w, rows] {
            return DrawSized(piece, w, rows);
        }));
    }
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string error = whole ? std::string() : std::string(SDL_GetError());
    // Every future is collected even after an error, because each may hold a surface to free.
    for (int i = 0; i < pieces; ++i) {
        Drawn piece = drawing[static_cast<std::size_t>(i)].get();
        // The copy below relies on these sizes; a smaller piece would be read past its end.
        if (!piece.surface || piece.surface->w != w || piece.surface->h != h * (i + 1) / pieces - h * i / pieces) {
            if (error.empty())
                error = piece.surface ? "a piece came out of another size" : piece.error;
        } else if (whole) {
            const int top = h * i / pieces;
            for (int y = 0; y < piece.surface->h; ++y)
                std::memcpy(static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(top + y) * whole->pitch,
                            static_cast<const Uint8*>(piece.surface->pixels) +
                                static_cast<std::ptrdiff_t>(y) * piece.surface->pitch,
                            static_cast<std::size_t>(w) * 4);
        }
        if (piece.surface)
            SDL_FreeSurface(piece.surface);
    }
    if (!error.empty()) {
        if (whole)
            SDL_FreeSurface(whole);
        return {nullptr, error};
    }
    return {whole, {}};
}

// Owns the drawn surface from here on and frees it whether or not a texture comes of it. A failure
// leaves an entry without a texture, which Rasterise answers with null instead of drawing again.
SpriteCache::Raster* SpriteCache::Store(const std::string& name, int w, int h, Drawn drawn, std::uint64_t frame) {
    Raster& raster = rasters_[Key{name, w, h}];
    raster.lastUsed = frame;
    if (!drawn.surface) {
        // Once the name is in missing_, Document answers null for it, so other sizes are not
        // started either. The set also keeps the log to one line.
        if (missing_.insert(name).second)
            Debug::LogError("Sprites: cannot draw '" + name + "': " + drawn.error);
        documents_.erase(name);
        return nullptr;
    }
    SDL_Surface* surface = drawn.surface;
    raster.opaque = Opaque(surface);
    raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    raster.width = surface->w;
    raster.height = surface->h;
    SDL_FreeSurface(surface);
    // Free subtracts Bytes for every entry, so this one is added even when its texture failed.
    bytes_ += Bytes(raster);
    if (!raster.texture)
        return nullptr;
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return &raster;
}

SpriteCache::Raster* SpriteCache::Rasterise(const std::string& name, int w, int h, std::uint64_t frame) {
    const Key key{name, w, h};
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    if (auto job = jobs_.find(key); job != jobs_.end()) {
        Drawn drawn = job->second.get();
        jobs_.erase(job);
        return Store(name, w, h, std::move(drawn), frame);
    }
    const std::string* doc = Document(name);
    if (!doc) {
        rasters_[key].lastUsed = frame;
        return nullptr;
    }
    return Store(name, w, h, DrawSvg(*doc, w, h), frame);
}

bool SpriteCache::StartDrawing(const std::string& name, int w, int h) {
    const Key key{name, w, h};
    if (jobs_.contains(key))
        return true;
    const std::string* doc = Document(name);
    if (!doc)
        return false;
    // The task owns a copy of the text, because Store may erase the document while the worker
    // still reads.
    jobs_.emplace(key, std::async(std::launch::async, [doc = *doc, w, h] { return DrawSvg(doc, w, h); }));
    return true;
}

void SpriteCache::FinishPending() {
    for (auto& [key, job] : jobs_)
        job.wait();
}

SpriteCache::Raster* SpriteCache::Make(const std::string& name, int w, int h, std::uint64_t frame, const Key& nominal) {
    if (Raster* r = Rasterise(name, w, h, frame)) {
        r->nominal = nominal;
        return r;
    }
    if (name == kErrorSprite)
        return nullptr;
    return Rasterise(kErrorSprite, w, h, frame);
}

SpriteCache::Raster* SpriteCache::Near(const std::string& name, int w, int h) {
    Raster* best = nullptr;
    double bestCost = 0;
    // Scaling down while copying stays sharp, so a larger raster is preferred.
    const auto cost = [](int have, int want) {
        const double k = std::log(static_cast<double>(have) / want);
        return k >= 0 ? k : -3 * k;
    };
    for (auto it = rasters_.lower_bound(Key{name, 0, 0}); it != rasters_.end(); ++it) {
        const auto& [n, rw, rh] = it->first;
        if (n != name)
            break;
        if (!it->second.texture || rw * kNearFactor < w || rh * kNearFactor < h || rw > w * kNearFactor ||
            rh > h * kNearFactor)
            continue;
        const double c = cost(rw, w) + cost(rh, h);
        if (!best || c < bestCost) {
            best = &it->second;
            bestCost = c;
        }
    }
    return best;
}

int SpriteCache::GridSide(int side) {
    if (side <= 1)
        return 1;
    // The grid's sides are kGridStep^k rounded up; the first of them not below side.
    const auto at = [](double k) { return static_cast<int>(std::ceil(std::pow(kGridStep, k) - 1e-6)); };
    // The logarithm may round to a step too low, so the loop climbs to the first side that is
    // large enough. The 1e-6 keeps a rounding error in pow from lifting a whole number to the
    // next.
    double k = std::floor(std::log(static_cast<double>(side)) / std::log(kGridStep));
    while (at(k) < side)
        ++k;
    // kMaxSide limits the rounding up but does not cut into side: 5000 stays 5000.
    return std::min(at(k), std::max(side, kMaxSide));
}

SpriteCache::Raster* SpriteCache::FromPixels(const Sprite& sprite, std::uint64_t frame) {
    const Picture& p = *sprite.pixels;
    // The key is the picture's address, so a picture is uploaded once and later edits to its
    // pixels do not reach the texture.
    if (auto it = pixelRasters_.find(&p); it != pixelRasters_.end()) {
        it->second.raster.lastUsed = frame;
        return &it->second.raster;
    }
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Raster raster;
    raster.texture = texture;
    raster.width = p.width;
    raster.height = p.height;
    raster.lastUsed = frame;
    return &pixelRasters_.emplace(&p, PixelRaster{sprite.pixels, raster}).first->second.raster;
}

// Tries the exact raster first, then an exact drawing for a slide. After that Note decides between
// an exact drawing, made here or by a worker, a near raster, and a drawing with headroom. Null
// also means a side of 0.
SpriteCache::Raster* SpriteCache::Get(const Sprite& sprite, float width, float height, std::uint64_t frame,
                                      float nominalWidth, float nominalHeight) {
    if (sprite.pixels)
        return FromPixels(sprite, frame);
    if (sprite.width <= 0 || sprite.height <= 0)
        return nullptr;
    const int w = RasterSide(width);
    const int h = RasterSide(height);
    if (w <= 0 || h <= 0)
        return nullptr;
    Key key{sprite.name, w, h};
    if (auto it = rasters_.find(key); it != rasters_.end() && it->second.texture) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    // Whether the picture moves is told by its size before snapping: a picture sliding over
    // fractional positions has edges on other pixels, one more or less, at one size.
    const Key nominal = Nominal(sprite.name, width, height, nominalWidth, nominalHeight);
    // A picture of nominal width 100 may ask for 101 while sliding. If a raster within a pixel was
    // made for the same nominal size, the new one is drawn exactly at once and not noted as
    // motion.
    if (nominal != key && Sliding(key, nominal))
        return Make(sprite.name, w, h, frame, nominal);
    const bool moving = Note(nominal, frame);
    const Ask ask = asks_[nominal];
    Raster* near = Near(sprite.name, w, h);
    // A large picture come to rest is drawn on a worker thread while a raster near it stands in.
    if (auto job = jobs_.find(key); job != jobs_.end()) {
        if (!near || job->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            asks_.erase(nominal);
            return Make(sprite.name, w, h, frame, nominal);
        }
    } else if (!moving || frame - ask.first >= kSettleFrames) {
        const bool large = static_cast<long>(w) * h >= kLargeArea;
        if (!moving || !near || !large || !StartDrawing(sprite.name, w, h)) {
            asks_.erase(nominal);
            return Make(sprite.name, w, h, frame, nominal);
        }
    }
    if (near) {
        near->lastUsed = frame;
        return near;
    }
    // With room to grow: a growing picture keeps it for a few frames.
    const auto roomy = [](int side) { return GridSide(static_cast<int>(std::ceil(side * kHeadroom))); };
    // Reached only in motion with no raster near. Sizes rounded up to the grid repeat, so the next
    // frames can find this raster through Near.
    return Make(sprite.name, roomy(w), roomy(h), frame);
}

SpriteCache::Key SpriteCache::Nominal(const std::string& name, float width, float height, float nominalWidth,
                                      float nominalHeight) {
    return {name, RasterSide(nominalWidth > 0 ? nominalWidth : width),
            RasterSide(nominalHeight > 0 ? nominalHeight : height)};
}

bool SpriteCache::Sliding(const Key& key, const Key& nominal) const {
    const auto& [name, w, h] = key;
    // Starting at (w - 1, h - 1) skips only rasters too small to match. Heights are sorted within
    // one width only, so each needs its own check.
    for (auto it = rasters_.lower_bound(Key{name, w - 1, h - 1}); it != rasters_.end(); ++it) {
        const auto& [n, rw, rh] = it->first;
        if (n != name || rw > w + 1)
            break;
        if (it->second.texture && std::abs(rh - h) <= 1 && it->second.nominal == nominal)
            return true;
    }
    return false;
}

// Records the ask and tells whether the name is in motion, which means that one of its sizes began
// within the last kSettleFrames. Size 50 first seen at frame 10 gives false; size 52 at frame 11
// looks back to 10 and gives true if kSettleFrames is at least 1. Zero stands for never, so frame
// numbers must start above it.
bool SpriteCache::Note(const Key& key, std::uint64_t frame) {
    Motion& motion = motion_[std::get<0>(key)];
    // Within one frame the comparison stays with the earlier frame, so a picture first drawn at
    // two sizes at once does not count as moving.
    const std::uint64_t before = motion.last == frame ? motion.before : motion.last;
    Ask& ask = asks_[key];
    // A skipped frame starts a new run, so frame - first tells how long the size has held without
    // a break.
    if (ask.last == 0 || ask.last + 1 < frame) {
        ask.first = frame;
        if (motion.last != frame) {
            motion.before = motion.last;
            motion.last = frame;
        }
    }
    ask.last = frame;
    return before != 0 && frame - before <= kSettleFrames;
}

// Prepares a raster ahead of Get by handing the drawing to a worker; Get or TakeFinished later
// turns the result into a texture.
void SpriteCache::Want(const Sprite& sprite, float width, float height, std::uint64_t frame, float nominalWidth,
                       float nominalHeight) {
    if (sprite.pixels || sprite.width <= 0 || sprite.height <= 0)
        return;
    const int w = RasterSide(width);
    const int h = RasterSide(height);
    if (w <= 0 || h <= 0)
        return;
    if (auto it = rasters_.find(Key{sprite.name, w, h}); it != rasters_.end()) {
        it->second.lastUsed = frame;
        return;
    }
    // A picture in motion, or with a raster to stand in, is Get's to place: a new size every frame
    // would be a drawing every frame.
    const Key nominal = Nominal(sprite.name, width, height, nominalWidth, nominalHeight);
    const Key key{sprite.name, w, h};
    if (jobs_.contains(key))
        return;
    if ((nominal != key && Sliding(key, nominal)) || (!Note(nominal, frame) && !Near(sprite.name, w, h)))
        StartDrawing(sprite.name, w, h);
}

void SpriteCache::TakeFinished(std::uint64_t frame) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const auto& [name, w, h] = it->first;
        asks_.erase(it->first);
        // name refers into the job's key, so the job can be erased only after Store has used it.
        if (Raster* r = Store(name, w, h, it->second.get(), frame))
            r->nominal = it->first;  // asked at rest, where the nominal size is near enough
        it = jobs_.erase(it);
    }
}

// Returns the texture to draw and whether the caller still has to apply the colour: true comes
// with the plain raster, false with white or a tinted copy. A colour is baked when asked in two
// frames in a row, so one that changes every frame is not.
SpriteCache::Paint SpriteCache::Tinted(Raster& raster, std::uint32_t rgb, std::uint64_t frame) {
    rgb &= 0xFFFFFF;
    if (rgb == 0xFFFFFF)
        return {raster.texture, false};
    if (raster.tinted && raster.tint == rgb)
        return {raster.tinted, false};
    const bool held = raster.asked == rgb && raster.askedAt + 1 == frame;
    // If each frame asks for red and then blue, red keeps the record, so the two do not replace
    // each other's copy every frame.
    if (raster.askedAt != frame || raster.asked == rgb) {
        raster.asked = rgb;
        raster.askedAt = frame;
    }
    if (!held || !bakeTints_)
        return {raster.texture, true};
    // The renderer copies the raster tinted into a texture of its own once.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, raster.width, raster.height);
    if (!texture)
        return {raster.texture, true};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Switching the target changes the viewport and clip, so the current ones are saved and put
    // back.
    SDL_Rect viewport{};
    SDL_Rect clip{};
    SDL_RenderGetViewport(renderer_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    bool made = SDL_SetRenderTarget(renderer_, texture) == 0;
    if (made) {
        // No blending, as the new texture's content is undefined and the raster's alpha has to
        // arrive unchanged.
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(raster.texture, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        SDL_SetTextureAlphaMod(raster.texture, 255);
        made = SDL_RenderCopy(renderer_, raster.texture, nullptr, nullptr) == 0;
        SDL_RenderFlush(renderer_);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    if (!made) {
        SDL_DestroyTexture(texture);
        return {raster.texture, true};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Subtracted before and added after the change, so bytes_ stays right when an older tint is
    // replaced.
    bytes_ -= Bytes(raster);
    if (raster.tinted)
        SDL_DestroyTexture(raster.tinted);
    raster.tinted = texture;
    raster.tint = rgb;
    bytes_ += Bytes(raster);
    return {raster.tinted, false};
}

void SpriteCache::Free(std::map<Key, Raster>::iterator it) {
    bytes_ -= Bytes(it->second);
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    if (it->second.tinted)
        SDL_DestroyTexture(it->second.tinted);
    rasters_.erase(it);
}

// Drops what was last used before keepSince: with 100, a raster used at 99 goes and one used at
// 100 stays. UINT64_MAX drops every raster.
void SpriteCache::Trim(std::uint64_t keepSince) {
    for (auto it = pixelRasters_.begin(); it != pixelRasters_.end();) {
        const Raster& r = it->second.raster;
        if (keepSince != UINT64_MAX && r.lastUsed >= keepSince) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(r.texture);
        if (r.tinted)
            SDL_DestroyTexture(r.tinted);
        it = pixelRasters_.erase(it);
    }
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        auto next = std::next(it);
        if (keepSince == UINT64_MAX || it->second.lastUsed < keepSince)
            Free(it);
        it = next;
    }
    std::erase_if(asks_, [&](const auto& a) { return keepSince == UINT64_MAX || a.second.last < keepSince; });
    // Drawings done for sizes no longer asked.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // A running job is left alone, since destroying its std::async future would block until
        // the task ends. A finished one is emptied with get, or its surface would leak.
        if (!asks_.contains(it->first) && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            if (SDL_Surface* surface = it->second.get().surface)
                SDL_FreeSurface(surface);
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(motion_, [&](const auto& m) { return keepSince == UINT64_MAX || m.second.last < keepSince; });
}

// May end above the budget: rasters used in this frame are not candidates, so pointers handed out
// during it stay valid.
void SpriteCache::KeepWithin(std::size_t budget, std::uint64_t frame) {
    if (bytes_ <= budget)
        return;
    // The longest unused go first; what this frame drew stays.
    std::vector<std::map<Key, Raster>::iterator> order;
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
        if (it->second.lastUsed < frame)
            order.push_back(it);
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : order) {
        if (bytes_ <= budget)
            break;
        Free(it);
    }
}

}  // namespace engine::sdl
