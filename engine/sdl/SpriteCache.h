// The asset pack's SVG pictures rasterised at the pixel size they are drawn at (kept per name and
// size while used), stretched to fill the raster exactly so that pieces drawn edge to edge meet
// without seams. Sizes go up in steps of about 2 %, so a picture that grows in an animation reuses
// a few rasters instead of making one per frame.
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
        std::uint64_t lastUsed = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
        : renderer_(renderer), dir_(std::move(spritesDir)) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at about width x height pixels (no less). A picture that cannot be read
    // gives the "error" picture instead, or null when that is missing too; each such name is logged
    // once.
    const Raster* Get(const Sprite& sprite, float width, float height, std::uint64_t frame);
    // Frees the rasters not used since frame keepSince.
    void Trim(std::uint64_t keepSince);
    std::size_t size() const { return rasters_.size(); }

    static constexpr const char* kErrorSprite = "error";

private:
    using Key = std::tuple<std::string, int, int>;

    const std::string* Document(const std::string& name);
    const Raster* Rasterise(const std::string& name, int w, int h, std::uint64_t frame);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::map<std::string, std::string, std::less<>> documents_;  // file text by sprite name
    std::set<std::string, std::less<>> missing_;                 // names already reported
    std::map<Key, Raster> rasters_;
};

}  // namespace engine::sdl
