#include "engine/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 4096;

// The raster side for a drawn side: the same whole number of pixels, so that the picture is copied
// without scaling (the software renderer scales through a temporary surface of the whole size).
int RasterSide(float drawn) {
    if (!(drawn > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround(drawn)), 1, kMaxSide);
}

// Every pixel of the raster (RGBA bytes from SDL_image) has full alpha.
bool Opaque(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface))
        return false;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

// The document with its root sized w x h and told to stretch: SDL_image keeps the proportions and
// rounds the raster up, which leaves half-covered edge pixels; a stretched root fills it exactly.
std::string Stretched(const std::string& doc, int w, int h) {
    std::string why;
    std::size_t rootEnd = 0;
    bool hasViewBox = false;
    const std::optional<Sprite> root = SpriteCatalog::Parse(doc, why, &rootEnd, &hasViewBox);
    if (!root)
        return doc;
    std::string extra = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                        "\" preserveAspectRatio=\"none\"";
    if (!hasViewBox)
        extra += " viewBox=\"0 0 " + std::to_string(root->width) + " " + std::to_string(root->height) + "\"";
    // Later attributes win, so the originals can stay.
    return doc.substr(0, rootEnd) + extra + doc.substr(rootEnd);
}

}  // namespace

SpriteCache::~SpriteCache() { Trim(UINT64_MAX); }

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

const SpriteCache::Raster* SpriteCache::Rasterise(const std::string& name, int w, int h, std::uint64_t frame) {
    const Key key{name, w, h};
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Raster& raster = rasters_[key];
    raster.lastUsed = frame;
    const std::string* doc = Document(name);
    if (!doc)
        return nullptr;
    const std::string sized = Stretched(*doc, w, h);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!surface) {
        if (missing_.insert(name).second)
            Debug::LogError("Sprites: cannot draw '" + name + "': " + IMG_GetError());
        documents_.erase(name);
        return nullptr;
    }
    raster.opaque = Opaque(surface);
    raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    raster.width = surface->w;
    raster.height = surface->h;
    if (raster.texture)
        bytes_ += Bytes(raster);
    SDL_FreeSurface(surface);
    if (!raster.texture)
        return nullptr;
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return &raster;
}

const SpriteCache::Raster* SpriteCache::Get(const Sprite& sprite, float width, float height, std::uint64_t frame) {
    if (sprite.width <= 0 || sprite.height <= 0)
        return nullptr;
    const int w = RasterSide(width);
    const int h = RasterSide(height);
    if (w <= 0 || h <= 0)
        return nullptr;
    if (const Raster* r = Rasterise(sprite.name, w, h, frame))
        return r;
    if (sprite.name == kErrorSprite)
        return nullptr;
    return Rasterise(kErrorSprite, w, h, frame);
}

void SpriteCache::Free(std::map<Key, Raster>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= Bytes(it->second);
    }
    rasters_.erase(it);
}

void SpriteCache::Trim(std::uint64_t keepSince) {
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        auto next = std::next(it);
        if (keepSince == UINT64_MAX || it->second.lastUsed < keepSince)
            Free(it);
        it = next;
    }
}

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
