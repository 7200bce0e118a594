// One frame's drawing for SdlRenderer: the world's sprites and particles under the main camera,
// then the canvases, into the viewport, with the view mappings and the mask clip stack. The same
// walk without drawing (Prefetch) asks the sprite cache for every raster the frame will copy, so
// that those it lacks are rasterised side by side on workers instead of one after another.
#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class UiElement;
}  // namespace engine

namespace engine::sdl {

// Made for one frame; holds no state between frames besides the caches it is given.
class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* r, SpriteCache& sprites, TextCache& texts, std::uint64_t frame, SDL_Rect viewport);

    void World(Engine& engine);
    void Canvases(Engine& engine);
    // Walks World and Canvases drawing nothing, starting the rasters they lack on workers; with
    // `hiddenToo` also those of inactive objects at the size they have now, ahead of their showing.
    void Prefetch(Engine& engine, bool hiddenToo);

private:
    struct WorldItem {
        int order;
        float z;
        const SpriteRenderer* sprite;
        const ParticleSystem* particles;
        int clip;  // index into worldClips_, or -1
    };

    enum class Walk : int { Draw = 0, Prefetch = 1, PrefetchHidden = 2 };
    bool Walked(const GameObject& go) const { return go.activeInHierarchy() || walk_ == Walk::PrefetchHidden; }
    bool Walked(const Component& c) const {
        return c.isActiveAndEnabled() || (walk_ == Walk::PrefetchHidden && c.enabled());
    }
    // The raster of sprite at w x h (nominally, before snapping, nominalW x nominalH) for drawing;
    // while prefetching, only asked for (null).
    SpriteCache::Raster* Raster(const Sprite& sprite, float w, float h, float nominalW = 0, float nominalH = 0);

    void CollectWorld(const GameObject& go, std::vector<WorldItem>& items, int clip);
    void DrawCanvasTree(const GameObject& go, const GameObject& root);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void DrawSpriteRenderer(const SpriteRenderer& sr);
    void DrawParticles(const ParticleSystem& ps);
    // A sprite stretched over dst (view pixels), tinted; a missing picture draws a magenta box.
    void DrawPicture(const Sprite& sprite, const SDL_FRect& dst, Color c, double angle, int flip);
    void DrawSliced(const Sprite& sprite, const SDL_FRect& dst, float densityX, float densityY, Color c);
    void FillBox(const SDL_FRect& dst, Color c);

    SDL_FPoint WorldToView(Vector3 p) const { return {(p.x - camX_) * ppu_ + vw_ / 2, vh_ / 2 - (p.y - camY_) * ppu_}; }
    SDL_FPoint CanvasToView(Vector2 p) const { return {vw_ / 2 + p.x * canvasScale_, vh_ / 2 - p.y * canvasScale_}; }
    SDL_FRect ElementRect(const UiElement& e) const {
        const SDL_FPoint c = CanvasToView(e.canvasPosition());
        const Vector2 s = e.scaledSize() * canvasScale_;
        return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
    }

    // Clipping: the stack holds the intersections; an empty one hides everything below it.
    bool PushClip(const SDL_FRect& area);
    void PopClip();
    void ApplyClip();
    bool Hidden() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer* r_;
    SpriteCache& sprites_;
    TextCache& texts_;
    std::uint64_t frame_;
    float vw_;
    float vh_;
    float canvasScale_ = 1;
    float camX_ = 0;
    float camY_ = 0;
    float ppu_ = 128;
    std::vector<SDL_Rect> clips_;
    Walk walk_ = Walk::Draw;
    std::vector<SDL_FRect> worldClips_;  // view pixels, each already inside the clip above it
};

}  // namespace engine::sdl
