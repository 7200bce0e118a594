#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/sdl/FontStack.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

// Textures not used for this many frames are freed (checked every kTrimEvery frames).
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint64_t kTrimEvery = 30;
// Pictures animated in size make a raster per size; beyond this the longest unused go at once.
constexpr std::size_t kSpriteBudgetBytes = 96u << 20;
constexpr float kPixelsPerWorldUnit = 128;  // a sprite's pixels per world unit

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// Edges on whole pixels: pieces that meet at a coordinate meet at the same pixel, without gaps.
SDL_FRect Snap(const SDL_FRect& r) {
    const float x0 = std::round(r.x);
    const float y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// The fractional part of i times the golden ratio: an even, repeatable spread in 0 … 1.
float Spread(int i) {
    const double v = i * 0.6180339887498949;
    return static_cast<float>(v - std::floor(v));
}

// One frame's drawing: the view mappings, the clip stack and the caches.
class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* r, SpriteCache& sprites, TextCache& texts, std::uint64_t frame, SDL_Rect viewport)
        : r_(r), sprites_(sprites), texts_(texts), frame_(frame), vw_(static_cast<float>(viewport.w)),
          vh_(static_cast<float>(viewport.h)) {
        canvasScale_ = std::min(vw_ / Canvas::referenceWidth, vh_ / Canvas::referenceHeight);
        if (const Camera* cam = Camera::main()) {
            const Vector3 p = cam->transform().position();
            camX_ = p.x;
            camY_ = p.y;
            if (cam->orthographicSize > 0)
                ppu_ = vh_ / (2 * cam->orthographicSize);
        } else {
            ppu_ = vh_ / 10;  // the default view: half-height 5 at the origin
        }
    }

    void World(Engine& engine);
    void Canvases(Engine& engine);

private:
    struct WorldItem {
        int order;
        float z;
        const SpriteRenderer* sprite;
        const ParticleSystem* particles;
    };

    void CollectWorld(const GameObject& go, std::vector<WorldItem>& items) const;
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
};

bool FrameDrawer::PushClip(const SDL_FRect& area) {
    SDL_Rect rect{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)), 0, 0};
    rect.w = static_cast<int>(std::ceil(area.x + area.w)) - rect.x;
    rect.h = static_cast<int>(std::ceil(area.y + area.h)) - rect.y;
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &rect, &both))
            both = {0, 0, 0, 0};
        rect = both;
    }
    clips_.push_back(rect);
    ApplyClip();
    return !Hidden();
}

void FrameDrawer::PopClip() {
    clips_.pop_back();
    ApplyClip();
}

void FrameDrawer::ApplyClip() {
    // SDL reads an empty rectangle as "no clipping"; Hidden() keeps such areas from drawing.
    SDL_RenderSetClipRect(r_, clips_.empty() || Hidden() ? nullptr : &clips_.back());
}

void FrameDrawer::FillBox(const SDL_FRect& area, Color c) {
    const SDL_FRect dst = Snap(area);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderFillRectF(r_, &dst);
}

void FrameDrawer::DrawPicture(const Sprite& sprite, const SDL_FRect& area, Color c, double angle, int flip) {
    const SDL_FRect dst = Snap(area);
    if (dst.w <= 0 || dst.h <= 0)
        return;
    const SpriteCache::Raster* raster = sprites_.Get(sprite, dst.w, dst.h, frame_);
    if (!raster) {
        FillBox(dst, {1, 0, 1, c.a});
        return;
    }
    Tint(raster->texture, c);
    // A covered picture at full alpha is a plain copy, much cheaper in software than blending.
    SDL_SetTextureBlendMode(raster->texture, raster->opaque && c.a >= 1 && angle == 0 ? SDL_BLENDMODE_NONE
                                                                                      : SDL_BLENDMODE_BLEND);
    if (angle != 0 || flip != SDL_FLIP_NONE)
        SDL_RenderCopyExF(r_, raster->texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(r_, raster->texture, nullptr, &dst);
}

void FrameDrawer::DrawSliced(const Sprite& sprite, const SDL_FRect& dst, float densityX, float densityY, Color c) {
    // The corners keep their pixel size at this density; the edges and the middle stretch.
    const SpriteCache::Raster* raster =
        sprites_.Get(sprite, static_cast<float>(sprite.width) * densityX, static_cast<float>(sprite.height) * densityY, frame_);
    if (!raster) {
        FillBox(dst, {1, 0, 1, c.a});
        return;
    }
    const float fx = static_cast<float>(raster->width) / static_cast<float>(sprite.width);
    const float fy = static_cast<float>(raster->height) / static_cast<float>(sprite.height);
    float l = sprite.border[0] * densityX, b = sprite.border[1] * densityY;
    float rt = sprite.border[2] * densityX, t = sprite.border[3] * densityY;
    // A box smaller than its corners shrinks them alike.
    if (l + rt > dst.w && l + rt > 0) {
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
    const float srcY[4] = {0, sprite.border[3] * fy, raster->height - sprite.border[1] * fy, static_cast<float>(raster->height)};
    float dstX[4] = {dst.x, dst.x + l, dst.x + dst.w - rt, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    for (int i = 0; i < 4; ++i) {
        dstX[i] = std::round(dstX[i]);
        dstY[i] = std::round(dstY[i]);
    }
    Tint(raster->texture, c);
    SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(std::lround(srcX[col])), static_cast<int>(std::lround(srcY[row])),
                               static_cast<int>(std::lround(srcX[col + 1] - srcX[col])),
                               static_cast<int>(std::lround(srcY[row + 1] - srcY[row]))};
            const SDL_FRect to{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0)
                SDL_RenderCopyF(r_, raster->texture, &src, &to);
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
        DrawPicture(*sprite, dst, c, -image.transform().rotation(), flip);
    }
    if (cropped)
        PopClip();
}

void FrameDrawer::DrawText(const Text& text) {
    const Color c = text.color();
    if (c.a <= 0 || text.text().empty())
        return;
    const SDL_FRect box = ElementRect(text);
    const Vector3 s = text.transform().lossyScale();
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
    const Sprite& sprite = *sr.sprite();
    const Vector3 s = sr.transform().lossyScale();
    const float w = sprite.width / kPixelsPerWorldUnit * std::fabs(s.x) * ppu_;
    const float h = sprite.height / kPixelsPerWorldUnit * std::fabs(s.y) * ppu_;
    if (w <= 0 || h <= 0)
        return;
    const SDL_FPoint c = WorldToView(sr.transform().position());
    const bool flipX = sr.flipX != (s.x < 0);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
    DrawPicture(sprite, {c.x - w / 2, c.y - h / 2, w, h}, sr.color(), -sr.transform().rotation(), flip);
}

void FrameDrawer::DrawParticles(const ParticleSystem& ps) {
    const double life = ps.startLifetime;
    if (!(life > 0))
        return;
    double t = ps.elapsed();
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
        const float angle = 2 * std::numbers::pi_v<float> * (i + 0.5f * Spread(i)) / static_cast<float>(ps.count);
        const float speed = ps.startSpeed * (0.6f + 0.4f * Spread(i * 7 + 3));
        const float d = speed * static_cast<float>(t);
        const SDL_FPoint c = WorldToView({origin.x + std::cos(angle) * d, origin.y + std::sin(angle) * d, origin.z});
        DrawPicture(*sprite, {c.x - size / 2, c.y - size / 2, size, size}, {1, 1, 1, alpha}, 0, SDL_FLIP_NONE);
    }
}

void FrameDrawer::CollectWorld(const GameObject& go, std::vector<WorldItem>& items) const {
    if (!go.activeInHierarchy())
        return;
    const float z = go.transform().position().z;
    for (const SpriteRenderer* sr : go.GetComponents<SpriteRenderer>())
        if (sr->isActiveAndEnabled() && sr->sprite() && sr->color().a > 0)
            items.push_back({sr->sortingOrder, z, sr, nullptr});
    for (const ParticleSystem* ps : go.GetComponents<ParticleSystem>())
        if (ps->isActiveAndEnabled() && ps->count > 0 && !ps->sprite.empty() && ps->isPlaying())
            items.push_back({ps->sortingOrder, z, nullptr, ps});
    for (int i = 0; i < go.childCount(); ++i)
        CollectWorld(*go.GetChild(i), items);
}

void FrameDrawer::World(Engine& engine) {
    std::vector<WorldItem> items;
    for (const auto& root : engine.Roots())
        CollectWorld(*root, items);
    // Tree order is the order collected; the sort keeps it among equals.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.z > b.z;  // the camera looks towards +z: a smaller z is nearer, drawn later
    });
    for (const WorldItem& item : items) {
        if (item.sprite)
            DrawSpriteRenderer(*item.sprite);
        else
            DrawParticles(*item.particles);
    }
}

void FrameDrawer::DrawCanvasTree(const GameObject& go, const GameObject& root) {
    if (!go.activeInHierarchy())
        return;
    // A canvas inside another one draws in its own turn.
    if (&go != &root && go.GetComponent<Canvas>())
        return;
    for (const UiElement* e : go.GetComponents<UiElement>()) {
        if (!e->isActiveAndEnabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(e))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(e))
            DrawText(*text);
    }
    const RectMask2D* mask = go.GetComponent<RectMask2D>();
    const UiElement* maskArea = mask && mask->isActiveAndEnabled() ? go.GetComponent<UiElement>() : nullptr;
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
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.Service<CanvasList>().canvases)
        if (c->isActiveAndEnabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases)
        DrawCanvasTree(c->gameObject(), c->gameObject());
}

}  // namespace

SdlRenderer::SdlRenderer(const AssetPack& assets, SDL_Renderer* renderer, SDL_Surface* target, bool presents)
    : renderer_(renderer), target_(target), presents_(presents), assets_(assets), screenWidth_(Screen::width()),
      screenHeight_(Screen::height()) {
    fonts_ = std::make_unique<FontStack>(assets_.FontFamilies());
    if (fonts_->empty())
        Debug::LogError("Fonts: none of the families in '" + assets_.fonts().string() + "' is installed; texts stay blank");
    sprites_ = std::make_unique<SpriteCache>(renderer_, assets_.sprites());
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
}

SdlRenderer::~SdlRenderer() {
    // Textures and fonts go before the renderer, the renderer before SDL itself.
    texts_.reset();
    sprites_.reset();
    fonts_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (target_)
        SDL_FreeSurface(target_);
    Screen::SetSize(screenWidth_, screenHeight_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, const AssetPack& assets, bool software,
                                                    std::string& err) {
    auto system = std::make_unique<SdlSystem>();
    if (!system->ok()) {
        err = system->error();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = nullptr;
    if (!software)
        r = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        // Software all the way: the window's own pixels, not a GPU texture standing in for them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        err = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(assets, r, nullptr, true));
    made->system_ = std::move(system);
    const Rect vp = made->viewport();
    Screen::SetSize(vp.w, vp.h);
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, const AssetPack& assets, std::string& err) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        err = "an off-screen picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made";
        return nullptr;
    }
    auto system = std::make_unique<SdlSystem>();
    if (!system->ok()) {
        err = system->error();
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        err = std::string("no off-screen renderer: ") + SDL_GetError();
        if (target)
            SDL_FreeSurface(target);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(assets, r, target, false));
    made->system_ = std::move(system);
    const Rect vp = made->viewport();
    Screen::SetSize(vp.w, vp.h);
    return made;
}

SdlRenderer::Rect SdlRenderer::ViewportFor(int targetWidth, int targetHeight) {
    const int w = std::max(0, std::min(targetWidth, targetHeight * 9 / 16));
    return {(targetWidth - w) / 2, 0, w, std::max(0, targetHeight)};
}

SdlRenderer::Rect SdlRenderer::viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ViewportFor(w, h);
}

std::size_t SdlRenderer::cachedTexts() const { return texts_->size(); }
std::size_t SdlRenderer::cachedSprites() const { return sprites_->size(); }

void SdlRenderer::Draw(Engine& engine, const Rect& vp) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (vp.w > 0 && vp.h > 0) {
        const SDL_Rect area{vp.x, vp.y, vp.w, vp.h};
        SDL_RenderSetViewport(renderer_, &area);
        FrameDrawer draw(renderer_, *sprites_, *texts_, frame_, area);
        draw.World(engine);
        draw.Canvases(engine);
    }
    // Left on the whole target, so that reading the frame back reads the bars too.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SdlRenderer::Render(Engine& engine) {
    ++frame_;
    const Rect vp = viewport();
    Screen::SetSize(vp.w, vp.h);
    Draw(engine, vp);
    drawn_ = &engine;
    if (presents_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);

    sprites_->KeepWithin(kSpriteBudgetBytes, frame_);
    if (frame_ % kTrimEvery == 0 && frame_ > kKeepFrames) {
        texts_->Trim(frame_ - kKeepFrames);
        sprites_->Trim(frame_ - kKeepFrames);
        fonts_->Trim(frame_ - kKeepFrames);
    }
}

SdlRenderer::Picture SdlRenderer::ReadTarget() const {
    Picture picture;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return picture;
    picture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), w * 4) != 0) {
        picture.rgba.clear();
        return picture;
    }
    picture.width = w;
    picture.height = h;
    return picture;
}

SdlRenderer::Picture SdlRenderer::ReadPixels() {
    // A window's presented frame cannot be read back on every renderer: draw it again into a
    // texture of the same size, while the engine it showed still runs.
    if (!presents_ || !drawn_ || drawn_ != Engine::Current())
        return ReadTarget();
    const Rect vp = viewport();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Texture* canvas = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                                         : nullptr;
    if (!canvas || SDL_SetRenderTarget(renderer_, canvas) != 0) {
        if (canvas)
            SDL_DestroyTexture(canvas);
        return ReadTarget();
    }
    Draw(*drawn_, vp);
    Picture picture = ReadTarget();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(canvas);
    return picture;
}

bool SdlRenderer::SavePng(const std::filesystem::path& file, std::string& err) {
    Picture picture = ReadPixels();
    if (picture.rgba.empty()) {
        err = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        err = std::string("cannot hold the frame: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        err = "cannot write '" + file.string() + "': " + IMG_GetError();
    return saved;
}

}  // namespace engine::sdl
