// The asset pack's SVG pictures rasterised at the whole pixel size they are drawn at (kept per name
// and size while used), stretched to fill the raster exactly so that pieces drawn edge to edge meet
// without seams, and copied without scaling. A picture that grows in an animation makes a raster
// per size; the byte budget keeps that bounded.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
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
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
        : renderer_(renderer), dir_(std::move(spritesDir)) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at width x height pixels (rounded). A picture that cannot be read
    // gives the "error" picture instead, or null when that is missing too; each such name is logged
    // once.
    const Raster* Get(const Sprite& sprite, float width, float height, std::uint64_t frame);
    // Frees the rasters not used since frame keepSince.
    void Trim(std::uint64_t keepSince);
    // Frees the longest unused rasters (not those of this frame) until they take at most budget bytes.
    void KeepWithin(std::size_t budget, std::uint64_t frame);
    std::size_t size() const { return rasters_.size(); }
    std::size_t bytes() const { return bytes_; }

    static constexpr const char* kErrorSprite = "error";

private:
    using Key = std::tuple<std::string, int, int>;

    const std::string* Document(const std::string& name);
    const Raster* Rasterise(const std::string& name, int w, int h, std::uint64_t frame);
    void Free(std::map<Key, Raster>::iterator it);
    static std::size_t Bytes(const Raster& r) { return static_cast<std::size_t>(r.width) * r.height * 4; }

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::map<std::string, std::string, std::less<>> documents_;  // file text by sprite name
    std::set<std::string, std::less<>> missing_;                 // names already reported
    std::map<Key, Raster> rasters_;
    std::size_t bytes_ = 0;  // pixels of the rasters held, 4 bytes each
};

}  // namespace engine::sdl
