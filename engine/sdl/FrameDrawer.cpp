/*
 * Walks the object trees and turns sprites, particles, images and texts into SDL copies in view
 * pixels. World flattens the tree into a list, sorts it and draws it; Canvases sorts the canvases
 * and draws each subtree depth first, parents under their children. Drawing and prefetching share
 * this code: walk_ decides in Raster, FillBox and DrawText whether anything reaches the caches or
 * the renderer. Clips nest on clips_, and a PushClip needs its PopClip even when it returned
 * false.
 */
#include "engine/sdl/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/fx/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteClip.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

constexpr float kPixelsPerWorldUnit = 128;  // a sprite's pixels per world unit

// Clamped before scaling, so that the cast stays within 0 … 255; 0.5 gives 127.5 and rounds to
// 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// SDL keeps these values on the texture until they are set again, so they are set before each
// copy; otherwise a copy would take the tint of the one before.
void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// Packed as 0xRRGGBB: {1, 0.5, 0} gives 0xFF8000. Alpha is left out, so a picture that only fades
// keeps asking for the same tint.
std::uint32_t Rgb(Color c) {
    return static_cast<std::uint32_t>(Channel(c.r)) << 16 | static_cast<std::uint32_t>(Channel(c.g)) << 8 | Channel(c.b);
}

// The texture to copy for the raster tinted c: a baked tint leaves only the alpha to apply.
SDL_Texture* Painted(SpriteCache& cache, SpriteCache::Raster& raster, Color c, std::uint64_t frame) {
    const SpriteCache::Paint paint = cache.Tinted(raster, Rgb(c), frame);
    Tint(paint.texture, paint.tintWhileCopying ? c : Color{1, 1, 1, c.a});
    return paint.texture;
}

// Edges on whole pixels: pieces that meet at a coordinate meet at the same pixel, without gaps.
SDL_FRect Snap(const SDL_FRect& r) {
    // The size comes from the rounded edges, not from rounding the width: x 10.4 and width 5.2
    // give the edges 10 and 16, so 6 pixels, where the rounded width would be 5.
    const float x0 = std::round(r.x);
    const float y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// The fractional part of i times the golden ratio: an even, repeatable spread in 0 … 1.
float Spread(int i) {
    // Gives 0, 0.618, 0.236, 0.854 for i = 0 … 3. As it depends on i alone, a particle keeps its
    // direction and speed from frame to frame without being stored.
    const double v = i * 0.6180339887498949;
    return static_cast<float>(v - std::floor(v));
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* r, SpriteCache& sprites, TextCache& texts, std::uint64_t frame, SDL_Rect viewport)
    : r_(r), sprites_(sprites), texts_(texts), frame_(frame), vw_(static_cast<float>(viewport.w)),
      vh_(static_cast<float>(viewport.h)) {
    // The smaller ratio makes the whole reference area fit; the other axis has room to spare.
    canvasScale_ = std::min(vw_ / Canvas::referenceWidth, vh_ / Canvas::referenceHeight);
    if (const Camera* cam = Camera::main()) {
        const Vector3 p = cam->transform().position();
        camX_ = p.x;
        camY_ = p.y;
        // A size of zero would divide by zero; ppu_ then keeps its initial value. A view 1080
        // pixels high with size 5 gives 108 pixels per world unit.
        if (cam->orthographicSize > 0)
            ppu_ = vh_ / (2 * cam->orthographicSize);
    } else {
        ppu_ = vh_ / 10;  // the default view: half-height 5 at the origin
    }
}

bool FrameDrawer::PushClip(const SDL_FRect& area) {
    // Rounded outwards, so that pixels covered in part stay visible: x 10.3 and width 5.2 give 10
    // to 16.
    SDL_Rect rect{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)), 0, 0};
    rect.w = static_cast<int>(std::ceil(area.x + area.w)) - rect.x;
    rect.h = static_cast<int>(std::ceil(area.y + area.h)) - rect.y;
    if (!clips_.empty()) {
        // Intersecting with the top entry alone is enough, as that one already lies inside all
        // those below it. Areas that do not meet give an empty rectangle, which hides what is
        // drawn under it.
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &rect, &both))
            both = {0, 0, 0, 0};
        rect = both;
    }
    // Pushed even when empty, so that the caller pops once in either case.
    clips_.push_back(rect);
    ApplyClip();
    return !Hidden();
}

void FrameDrawer::PopClip() {
    // Needs a matching PushClip before it. The clip around this one applies again, or none when
    // the stack is empty.
    clips_.pop_back();
    ApplyClip();
}

void FrameDrawer::ApplyClip() {
    // SDL reads an empty rectangle as "no clipping"; Hidden() keeps such areas from drawing.
    SDL_RenderSetClipRect(r_, clips_.empty() || Hidden() ? nullptr : &clips_.back());
}

SpriteCache::Raster* FrameDrawer::Raster(const Sprite& sprite, float w, float h, float nominalW, float nominalH) {
    // Both branches pass the same sizes on, so that the prefetch asks for the raster the drawing
    // will look up.
    if (walk_ == Walk::Draw)
        return sprites_.Get(sprite, w, h, frame_, nominalW, nominalH);
    sprites_.Want(sprite, w, h, frame_, nominalW, nominalH);
    return nullptr;
}

void FrameDrawer::FillBox(const SDL_FRect& area, Color c) {
    // While prefetching, Raster returns null and its callers fall through to their magenta box;
    // this test keeps that box off the screen.
    if (walk_ != Walk::Draw)
        return;
    const SDL_FRect dst = Snap(area);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderFillRectF(r_, &dst);
}

void FrameDrawer::DrawPicture(const Sprite& sprite, const SDL_FRect& area, Color c, double angle, int flip) {
    const SDL_FRect dst = Snap(area);
    // Snapping can leave nothing: x 10.1 and width 0.3 round to 10 at both edges.
    if (dst.w <= 0 || dst.h <= 0)
        return;
    SpriteCache::Raster* raster = Raster(sprite, dst.w, dst.h, area.w, area.h);
    if (!raster) {
        FillBox(dst, {1, 0, 1, c.a});
        return;
    }
    SDL_Texture* texture = Painted(sprites_, *raster, c, frame_);
    // A covered picture at full alpha is a plain copy, much cheaper in software than blending.
    SDL_SetTextureBlendMode(texture, raster->opaque && c.a >= 1 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The null centre makes SDL turn the picture about the middle of dst.
    if (angle != 0 || flip != SDL_FLIP_NONE)
        SDL_RenderCopyExF(r_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(r_, texture, nullptr, &dst);
}

void FrameDrawer::DrawSliced(const Sprite& sprite, const SDL_FRect& dst, float densityX, float densityY, Color c) {
    // The corners keep their pixel size at this density; the edges and the middle stretch.
    SpriteCache::Raster* raster =
        Raster(sprite, static_cast<float>(sprite.width) * densityX, static_cast<float>(sprite.height) * densityY);
    if (!raster) {
        FillBox(dst, {1, 0, 1, c.a});
        return;
    }
    // Raster pixels per sprite pixel, measured from the raster received, so the source cuts fall
    // on the borders even if its size differs from the one asked for.
    const float fx = static_cast<float>(raster->width) / static_cast<float>(sprite.width);
    const float fy = static_cast<float>(raster->height) / static_cast<float>(sprite.height);
    // The borders are in the order left, bottom, right, top.
    float l = sprite.border[0] * densityX, b = sprite.border[1] * densityY;
    float rt = sprite.border[2] * densityX, t = sprite.border[3] * densityY;
    // A box smaller than its corners shrinks them alike.
    if (l + rt > dst.w && l + rt > 0) {
        // Borders of 30 and 10 in a box 20 wide give k = 0.5, so 15 and 5; the middle column is
        // then 0 wide and is skipped below.
        const float k = dst.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > dst.h && b + t > 0) {
        const float k = dst.h / (b + t);
        b *= k;
        t *= k;
    }
    const float srcX[4] = {0, sprite.border[0] * fx, raster->width - sprite.border[2] * fx, static_cast<float>(raster->width)};
    // Rows run from the top down, so the top border (3) comes before the bottom one (1).
    const float srcY[4] = {0, sprite.border[3] * fy, raster->height - sprite.border[1] * fy, static_cast<float>(raster->height)};
    float dstX[4] = {dst.x, dst.x + l, dst.x + dst.w - rt, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    // The nine pieces share these grid lines; rounding the lines rather than each piece leaves no
    // gaps or overlaps between them.
    for (int i = 0; i < 4; ++i) {
        dstX[i] = std::round(dstX[i]);
        dstY[i] = std::round(dstY[i]);
    }
    SDL_Texture* texture = Painted(sprites_, *raster, c, frame_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(std::lround(srcX[col])), static_cast<int>(std::lround(srcY[row])),
                               static_cast<int>(std::lround(srcX[col + 1] - srcX[col])),
                               static_cast<int>(std::lround(srcY[row + 1] - srcY[row]))};
            const SDL_FRect to{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            // A border of 0 gives a row or column without pixels.
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0)
                SDL_RenderCopyF(r_, texture, &src, &to);
        }
}

void FrameDrawer::DrawImage(const Image& image) {
    const Color c = image.color();
    const float fill = image.fillAmount();
    if (c.a <= 0 || fill <= 0)
        return;
    const SDL_FRect dst = ElementRect(image);
    if (dst.w <= 0 || dst.h <= 0)
        return;
    // The fill keeps the left part of the picture where it stands.
    const bool cropped = fill < 1;
    // Clipping instead of narrowing dst keeps the picture's scale and the raster size the same
    // while the fill changes: 0.25 of a box 200 wide shows its left 50 pixels.
    if (cropped && !PushClip({dst.x, dst.y, dst.w * fill, dst.h})) {
        PopClip();
        return;
    }
    const Sprite* sprite = image.sprite();
    if (!sprite) {
        FillBox(dst, c);
    } else if (image.type() == Image::Type::Sliced) {
        const Vector3 s = image.transform().lossyScale();
        DrawSliced(*sprite, dst, canvasScale_ * std::fabs(s.x), canvasScale_ * std::fabs(s.y), c);
    } else {
        const Vector3 s = image.transform().lossyScale();
        const int flip = (s.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
        // The angle is negated because y runs up in the engine and down in the view, where SDL
        // turns clockwise.
        DrawPicture(*sprite, dst, c, -image.transform().rotation(), flip);
    }
    if (cropped)
        PopClip();
}

void FrameDrawer::DrawText(const Text& text) {
    const Color c = text.color();
    // Texts take no sprite raster, so a prefetch passes over them.
    if (c.a <= 0 || text.text().empty() || walk_ != Walk::Draw)
        return;
    const SDL_FRect box = ElementRect(text);
    const Vector3 s = text.transform().lossyScale();
    // A font size of 20 at scale 1.5 and canvas scale 2 gives 60 pixels.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * std::fabs(s.y) * canvasScale_));
    if (pixelSize < 1)
        return;
    const TextCache::Block& block =
        texts_.Get(text.text(), pixelSize, text.bold, text.alignment, static_cast<int>(std::lround(box.w)),
                   static_cast<int>(std::lround(box.h)), frame_);
    if (!block.texture)
        return;
    const SDL_FRect dst{std::round(box.x) + block.x, std::round(box.y) + block.y, static_cast<float>(block.width),
                        static_cast<float>(block.height)};
    // Only a block that does not fit even at the smallest size needs clipping to its box.
    if (block.overflows && !PushClip(box)) {
        PopClip();
        return;
    }
    // The colour is no part of the request to the text cache; it is applied here, at the copy.
    Tint(block.texture, c);
    const double angle = -text.transform().rotation();
    if (angle != 0)
        SDL_RenderCopyExF(r_, block.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopyF(r_, block.texture, nullptr, &dst);
    if (block.overflows)
        PopClip();
}

void FrameDrawer::DrawSpriteRenderer(const SpriteRenderer& sr) {
    // The sprite must not be null; CollectWorld lists only renderers that have one.
    const Sprite& sprite = *sr.sprite();
    const Vector3 s = sr.transform().lossyScale();
    // A sprite 256 pixels wide is 2 world units, so 216 view pixels at scale 1 and 108 pixels per
    // unit.
    const float w = sprite.width / kPixelsPerWorldUnit * std::fabs(s.x) * ppu_;
    const float h = sprite.height / kPixelsPerWorldUnit * std::fabs(s.y) * ppu_;
    if (w <= 0 || h <= 0)
        return;
    const SDL_FPoint c = WorldToView(sr.transform().position());
    // A set flipX and a negative scale cancel each other out.
    const bool flipX = sr.flipX != (s.x < 0);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
    DrawPicture(sprite, {c.x - w / 2, c.y - h / 2, w, h}, sr.color(), -sr.transform().rotation(), flip);
}

void FrameDrawer::DrawParticles(const ParticleSystem& ps) {
    const double life = ps.startLifetime;
    // Written this way round, the test also turns away NaN.
    if (!(life > 0))
        return;
    double t = ps.elapsed();
    // With a lifetime of 2, an elapsed time of 5 is 1 into the current round. Without looping, the
    // burst is over once t reaches the lifetime.
    if (ps.loop)
        t = std::fmod(t, life);
    if (t < 0 || t >= life)
        return;
    const Sprite* sprite = SpriteLibrary::Get(ps.sprite);
    if (!sprite)
        return;
    const Vector3 origin = ps.transform().position();
    const Vector3 scale = ps.transform().lossyScale();
    const float size = ps.startSize * std::fabs(scale.x) * ppu_;
    const float alpha = static_cast<float>(1 - t / life);
    for (int i = 0; i < ps.count; ++i) {
        // Each particle has its own slice of the circle and is shifted by less than half of it, so
        // the ring looks uneven but no two directions coincide. With 4 particles, i = 1 flies at
        // 1.309 quarter turns, about 118 degrees.
        const float angle = 2 * std::numbers::pi_v<float> * (i + 0.5f * Spread(i)) / static_cast<float>(ps.count);
        // Between 60 and 100 percent of startSpeed. The other index into Spread keeps the speed
        // from rising and falling with the shift of the angle.
        const float speed = ps.startSpeed * (0.6f + 0.4f * Spread(i * 7 + 3));
        const float d = speed * static_cast<float>(t);
        const SDL_FPoint c = WorldToView({origin.x + std::cos(angle) * d, origin.y + std::sin(angle) * d, origin.z});
        DrawPicture(*sprite, {c.x - size / 2, c.y - size / 2, size, size}, {1, 1, 1, alpha}, 0, SDL_FLIP_NONE);
    }
}

void FrameDrawer::CollectWorld(const GameObject& go, std::vector<WorldItem>& items, int clip) {
    if (!Walked(go))
        return;
    if (const SpriteClip* c = go.GetComponent<SpriteClip>(); c && c->isActiveAndEnabled()) {
        const Vector3 s = go.transform().lossyScale();
        const Vector3 p = go.transform().position();
        const float hw = c->size.x * std::fabs(s.x) / 2;
        const float hh = c->size.y * std::fabs(s.y) / 2;
        // World y runs up, so the top left corner in the view has the larger y.
        const SDL_FPoint a = WorldToView({p.x - hw, p.y + hh, p.z});
        const SDL_FPoint b = WorldToView({p.x + hw, p.y - hh, p.z});
        SDL_FRect area{a.x, a.y, b.x - a.x, b.y - a.y};
        if (clip >= 0) {
            // This reference must not be used after the push_back below, which may move the
            // elements.
            const SDL_FRect& outer = worldClips_[static_cast<std::size_t>(clip)];
            const float x0 = std::max(area.x, outer.x);
            const float y0 = std::max(area.y, outer.y);
            // Areas that do not meet get size 0 instead of a negative one.
            area = {x0, y0, std::max(0.0f, std::min(area.x + area.w, outer.x + outer.w) - x0),
                    std::max(0.0f, std::min(area.y + area.h, outer.y + outer.h) - y0)};
        }
        // clip is this call's own copy: the new area holds for this object's renderers and its
        // children, not for its siblings. Taking the index from the current size keeps it right
        // when an earlier walk has left areas in the list.
        clip = static_cast<int>(worldClips_.size());
        worldClips_.push_back(area);
    }
    const float z = go.transform().position().z;
    for (const SpriteRenderer* sr : go.GetComponents<SpriteRenderer>())
        if (Walked(*sr) && sr->sprite() && sr->color().a > 0)
            items.push_back({sr->sortingOrder, z, sr, nullptr, clip});
    for (const ParticleSystem* ps : go.GetComponents<ParticleSystem>())
        if (Walked(*ps) && ps->count > 0 && !ps->sprite.empty() && ps->isPlaying())
            items.push_back({ps->sortingOrder, z, nullptr, ps, clip});
    for (int i = 0; i < go.childCount(); ++i)
        CollectWorld(*go.GetChild(i), items, clip);
}

void FrameDrawer::World(Engine& engine) {
    std::vector<WorldItem> items;
    for (const auto& root : engine.Roots())
        CollectWorld(*root, items, -1);
    // Tree order is the order collected; the sort keeps it among equals.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.z > b.z;  // the camera looks towards +z: a smaller z is nearer, drawn later
    });
    for (const WorldItem& item : items) {
        // A prefetch asks for every picture, clipped or not, as it does under the canvases' masks.
        const bool clipped = item.clip >= 0 && walk_ == Walk::Draw;
        // Sorting has separated the items from their place in the tree, so each one brings its own
        // clip and removes it again.
        if (clipped && !PushClip(worldClips_[static_cast<std::size_t>(item.clip)])) {
            PopClip();
            continue;
        }
        if (item.sprite)
            DrawSpriteRenderer(*item.sprite);
        else
            DrawParticles(*item.particles);
        if (clipped)
            PopClip();
    }
}

void FrameDrawer::DrawCanvasTree(const GameObject& go, const GameObject& root) {
    if (!Walked(go))
        return;
    // A canvas inside another one draws in its own turn.
    if (&go != &root && go.GetComponent<Canvas>())
        return;
    // Drawn before the mask below is pushed, so an object's own elements are not cut by its own
    // mask.
    for (const UiElement* e : go.GetComponents<UiElement>()) {
        if (!Walked(*e))
            continue;
        if (const auto* image = dynamic_cast<const Image*>(e))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(e))
            DrawText(*text);
    }
    // The area of the mask is that of the object's UiElement; without one, nothing is clipped.
    const RectMask2D* mask = go.GetComponent<RectMask2D>();
    // Masks only clip: a prefetch walks what they hide too.
    const UiElement* maskArea =
        mask && mask->isActiveAndEnabled() && walk_ == Walk::Draw ? go.GetComponent<UiElement>() : nullptr;
    if (maskArea && !PushClip(ElementRect(*maskArea))) {
        PopClip();
        return;
    }
    for (int i = 0; i < go.childCount(); ++i)
        DrawCanvasTree(*go.GetChild(i), root);
    if (maskArea)
        PopClip();
}

void FrameDrawer::Canvases(Engine& engine) {
    // A separate list, so that sorting leaves the service's own order alone; canvases with equal
    // sortingOrder keep that order.
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.Service<CanvasList>().canvases)
        if (Walked(*c))
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases)
        DrawCanvasTree(c->gameObject(), c->gameObject());
}

void FrameDrawer::Prefetch(Engine& engine, bool hiddenToo) {
    walk_ = hiddenToo ? Walk::PrefetchHidden : Walk::Prefetch;
    World(engine);
    Canvases(engine);
    // Without this, the World and Canvases calls that follow would draw nothing.
    walk_ = Walk::Draw;
}

}  // namespace engine::sdl
