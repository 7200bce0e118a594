// The sprite cache's choice of raster for pictures at rest and in motion, and its baked tints.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "RenderFixture.h"
#include "engine/sdl/SpriteCache.h"

using engine::GameObject;

using engine::sdl::SpriteCache;

namespace {

// Runs a sprite cache on a software renderer of its own. The tests pass the frame numbers
// themselves, so whether a picture is in motion or at rest depends on those numbers and not on
// time.
class SpriteCacheTest : public RenderTest {
protected:
    SpriteCacheTest() {
        Target(64, 64);  // starts SDL
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        EXPECT_NE(r_, nullptr);
    }
    ~SpriteCacheTest() override {
        // The renderer draws into the surface, so it goes first; it is null when its creation
        // failed.
        if (r_)
            SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }
    const engine::Sprite& Red() const { return *engine::SpriteLibrary::Get("t_red"); }
    // The cache gave a raster, of this pixel size.
    static void ExpectSize(const SpriteCache::Raster* raster, int width, int height) {
        // Stops only this helper, not the test that called it, but keeps a null raster from being
        // read.
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->width, width);
        EXPECT_EQ(raster->height, height);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
};

// How many frames a size must be held before the picture counts as at rest.
constexpr std::uint64_t kSettle = SpriteCache::kSettleFrames;

}  // namespace

TEST_F(SpriteCacheTest, APictureAtRestOrNewlyShownIsRasterisedAtItsExactSize) {
    SpriteCache cache(r_, pack_.sprites());
    ExpectSize(cache.Get(Red(), 100, 100, 1), 100, 100);
    // Another size much later: the picture is not in motion.
    ExpectSize(cache.Get(Red(), 101.4f, 99.6f, 1 + kSettle + 1), 101, 100);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(SpriteCacheTest, ScaleOneAndOnePercentMoreShareOneRasterWhileMovingAndTheRestingSizeGetsItsOwn) {
    SpriteCache cache(r_, pack_.sprites());
    ASSERT_NE(cache.Get(Red(), 100, 100, 1), nullptr);
    std::uint64_t frame = 2;
    const SpriteCache::Raster* moving = cache.Get(Red(), 101, 101, frame);
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->width, 100) << "the raster of scale 1.00 stands in for 1.01";
    EXPECT_EQ(cache.size(), 1u);
    // Held at 1.01, it is at rest: then drawn at its exact size.
    const SpriteCache::Raster* held = moving;
    // Starts by asking for frame 2 a second time and ends at frame 2 + kSettle, the first in which
    // 101 has been held long enough.
    for (; frame <= 2 + kSettle; ++frame)
        held = cache.Get(Red(), 101, 101, frame);
    ExpectSize(held, 101, 101);
    // The raster of 100 stays beside the new one.
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(SpriteCacheTest, AFastGrowthUsesFewRastersOfSimilarSizesAndEndsExact) {
    SpriteCache cache(r_, pack_.sprites());
    std::set<const SpriteCache::Raster*> used;
    std::uint64_t frame = 1;
    // A pop: 12 % larger each frame, 40 px to about 250 px.
    for (float side = 40; side < 250; side *= 1.12f, ++frame) {
        SCOPED_TRACE(side);
        const SpriteCache::Raster* r = cache.Get(Red(), side, side, frame);
        ASSERT_NE(r, nullptr);
        used.insert(r);
        EXPECT_GE(r->width * SpriteCache::kNearFactor, side - 1);
        EXPECT_LE(r->width, side * SpriteCache::kNearFactor + 1);
    }
    // The frame began at 1 and rose once per size, so frame - 1 is the number of sizes asked for.
    EXPECT_LE(used.size() * 2, frame - 1) << "rasters for fewer than half of the sizes";
    const SpriteCache::Raster* rest = nullptr;
    // The first of these frames still changes the size, so it takes kSettle more to come to rest.
    for (std::uint64_t i = 0; i <= kSettle; ++i)
        rest = cache.Get(Red(), 250, 250, frame++);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->width, 250);
}

TEST_F(SpriteCacheTest, GridSidesAreAtOrAboveTheSideAndAStepApart) {
    for (const int side : {1, 2, 7, 40, 41, 100, 333, 1280, 4096}) {
        SCOPED_TRACE(side);
        const int g = SpriteCache::GridSide(side);
        EXPECT_GE(g, side);
        // A grid side is less than one step above the side asked for, plus 1 px for rounding up to
        // a whole pixel.
        EXPECT_LE(g, side * SpriteCache::kGridStep + 1);
        // Without this, a size already on the grid would move up a step each time it was looked
        // up.
        EXPECT_EQ(SpriteCache::GridSide(g), g) << "a grid side is its own";
    }
}

TEST_F(SpriteCacheTest, ATintHeldForTwoFramesIsBakedWhenTintsAreBaked) {
    for (const bool bake : {false, true}) {
        SCOPED_TRACE(bake);
        SpriteCache cache(r_, pack_.sprites(), bake);
        SpriteCache::Raster* r = cache.Get(Red(), 20, 20, 1);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(cache.Tinted(*r, 0xFFFFFF, 1).tintWhileCopying) << "white needs no tint";
        // The first frame of a tint is never baked, so a colour that changes every frame does not
        // make a texture each time.
        EXPECT_TRUE(cache.Tinted(*r, 0x808080, 1).tintWhileCopying) << "a tint seen once";
        const SpriteCache::Paint second = cache.Tinted(*r, 0x808080, 2);
        EXPECT_EQ(second.tintWhileCopying, !bake);
        // A baked tint has a texture of its own; otherwise the raster's texture is used and tinted
        // in the copy.
        EXPECT_EQ(second.texture != r->texture, bake);
        EXPECT_TRUE(cache.Tinted(*r, 0x404040, 3).tintWhileCopying) << "a tint that changes";
    }
}

TEST_F(RenderTest, ABakedTintLooksTheSameAsOneAppliedWhileCopying) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    Box(canvas, {0, 0}, {720, 1280}, {0, 0, 1, 1});
    Box(canvas, {-100, 0}, {200, 200}, {0.5f, 0.25f, 1, 1}, "t_white");          // opaque, tinted
    Box(canvas, {100, 0}, {200, 200}, {0.5f, 0.75f, 0.25f, 0.5f}, "t_white");  // tinted and half see-through
    Draw();
    // The centre of the left box: 360 - 100 = 260. Its colour is 0.5, 0.25 and 1 times 255, about
    // 128, 64 and 255.
    const Rgb opaque = At(260, 640);
    // Only a reference for the second draw. The tint at half alpha over the blue box should come
    // to about 64, 96 and 160.
    const Rgb blended = At(460, 640);
    EXPECT_TRUE(Near(opaque, {128, 64, 255}, 2)) << opaque;
    Draw();  // the tints held: baked now
    EXPECT_TRUE(Near(At(260, 640), opaque, 1)) << At(260, 640);
    EXPECT_TRUE(Near(At(460, 640), blended, 1)) << At(460, 640);
}

TEST_F(SpriteCacheTest, ALargePictureComingToRestIsDrawnOnAWorkerWhileItsStandInServes) {
    SpriteCache cache(r_, pack_.sprites());
    ASSERT_NE(cache.Get(Red(), 400, 400, 1), nullptr);
    std::uint64_t frame = 2;
    const SpriteCache::Raster* r = nullptr;
    // 390 is close enough to 400 for that raster to stand in. The loop stops one frame before the
    // picture has held its size for kSettle frames.
    for (; frame < 2 + kSettle; ++frame) {
        r = cache.Get(Red(), 390, 390, frame);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->width, 400) << "standing in while in motion";
    }
    r = cache.Get(Red(), 390, 390, frame++);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 400) << "the frame it comes to rest in does not wait";
    EXPECT_EQ(cache.pending(), 1u);
    // Waits for the worker, so that the result of the next Get does not depend on timing.
    cache.FinishPending();
    r = cache.Get(Red(), 390, 390, frame++);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 390);
    EXPECT_EQ(r->height, 390);
    EXPECT_EQ(cache.pending(), 0u);
    // Both rasters are kept at 4 bytes a pixel: 640,000 + 608,400 = 1,248,400.
    EXPECT_EQ(cache.bytes(), (400u * 400 + 390u * 390) * 4);
}

TEST_F(SpriteCacheTest, APictureDrawnOnAWorkerAndNoLongerAskedIsFreed) {
    {
        SpriteCache cache(r_, pack_.sprites());
        ASSERT_NE(cache.Get(Red(), 400, 400, 1), nullptr);
        for (std::uint64_t frame = 2; frame <= 2 + kSettle; ++frame)
            cache.Get(Red(), 390, 390, frame);
        ASSERT_EQ(cache.pending(), 1u);
        cache.FinishPending();
        // Frame 100 must be long enough after the last request, at 2 + kSettle, for both the
        // raster in use and the finished drawing to be let go.
        cache.Trim(100);
        EXPECT_EQ(cache.pending(), 0u);
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_EQ(cache.bytes(), 0u);
    }
    // And one still being drawn when the cache goes is waited for (the sanitizer run checks the leak).
    SpriteCache cache(r_, pack_.sprites());
    cache.Get(Red(), 400, 400, 1);
    for (std::uint64_t frame = 2; frame <= 2 + kSettle; ++frame)
        cache.Get(Red(), 390, 390, frame);
    // The local cache is destroyed before the fixture's destructor runs, so the renderer still
    // exists while it waits for the drawing.
    EXPECT_EQ(cache.pending(), 1u);
}

TEST_F(SpriteCacheTest, APictureWantedAheadIsDrawnOnAWorkerAndTheFrameThatDrawsItTakesIt) {
    SpriteCache cache(r_, pack_.sprites());
    cache.Want(Red(), 100, 60, 1);
    // The same size again must not start a second drawing.
    cache.Want(Red(), 100, 60, 1);
    EXPECT_EQ(cache.pending(), 1u) << "one drawing for one size";
    EXPECT_EQ(cache.size(), 0u) << "nothing rasterised on this thread";
    cache.FinishPending();
    // Moves the finished drawing into the cache, so pending falls to 0 and size rises to 1 before
    // any Get.
    cache.TakeFinished(2);
    EXPECT_EQ(cache.pending(), 0u);
    EXPECT_EQ(cache.size(), 1u);
    ExpectSize(cache.Get(Red(), 100, 60, 2), 100, 60);
    EXPECT_EQ(cache.size(), 1u);
    // Asked for in the frame that draws it, before the drawing is done: the frame waits for it.
    const std::uint64_t later = 3 + kSettle;
    // This frame is kSettle + 1 after the last request, so the new size counts as newly shown and
    // not as motion.
    cache.Want(Red(), 40, 30, later);
    ExpectSize(cache.Get(Red(), 40, 30, later), 40, 30);
    EXPECT_EQ(cache.pending(), 0u);
}

TEST_F(SpriteCacheTest, WantLeavesToGetThePicturesItHasARasterForOrThatAreInMotion) {
    const struct {
        const char* what;
        int wantSide;
        bool moveFirst;
        std::uint64_t wantAt;
    } cases[] = {
        {"that very raster", 100, false, 3},
        {"a raster near that size stands in", 110, false, 3 + kSettle},
        {"the picture is in motion", 300, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCache cache(r_, pack_.sprites());
        ASSERT_NE(cache.Get(Red(), 100, 100, 1), nullptr);
        if (c.moveFirst) {
            // A change from 100 to 101 in the very next frame puts the picture in motion.
            ASSERT_NE(cache.Get(Red(), 101, 101, 2), nullptr);
        }
        cache.Want(Red(), static_cast<float>(c.wantSide), static_cast<float>(c.wantSide), c.wantAt);
        EXPECT_EQ(cache.pending(), 0u);
    }
}

TEST_F(SpriteCacheTest, APictureSlidingOverFractionalPositionsIsCopiedAtItsExactSizeWhereverItsEdgesFall) {
    SpriteCache cache(r_, pack_.sprites());
    // 70.4 px wide: its edges snap to 70 or 71 whole pixels as it slides; it is not changing size.
    const int snapped[] = {70, 71, 70, 71, 71, 70};
    std::uint64_t frame = 1;
    for (int w : snapped) {
        SCOPED_TRACE(frame);
        // The last two arguments are the size before snapping. It stays at 70.4 x 70, so the
        // picture is at rest and each snapped width gets its exact raster; judged by the snapped
        // width, the 70 would stand in for the 71.
        ExpectSize(cache.Get(Red(), static_cast<float>(w), 70, frame++, 70.4f, 70), w, 70);
    }
    // Six frames share two rasters, one for each width.
    EXPECT_EQ(cache.size(), 2u);
}

// A large picture is drawn in pieces of rows side by side; they must join without a seam.
TEST_F(RenderTest, ALargePictureDrawnInPiecesRunsOnSmoothlyAcrossTheJoins) {
    // A gradient over its shape's bounds from red at the top to blue at the bottom, and a slanted
    // half see-through green edge from x 100 at the top to x 380 at the bottom: both cross every join.
    Picture("t_tall", 720, 1440, "",
            "<defs><linearGradient id='g' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0' stop-color='#ff0000'/>"
            "<stop offset='1' stop-color='#0000ff'/></linearGradient></defs>"
            "<rect width='720' height='1440' fill='url(#g)'/>"
            "<polygon points='100,0 720,0 720,1440 380,1440' fill='#00ff00' opacity='0.5'/>");
    engine::SpriteCatalog::LoadFolder(pack_.sprites());
    Target(720, 1280);
    Box(CanvasRoot(), {0, 0}, {720, 1280}, {1, 1, 1, 1}, "t_tall");
    Draw();
    for (int y = 0; y < 1280; ++y) {
        SCOPED_TRACE(y);
        if (y > 0) {
            // Column 20 lies left of the slanted edge, so it shows the gradient alone. Red falls
            // by 255 over 1280 rows, about 0.2 a row, so a step of 2 already allows for rounding.
            const int step = At(20, y - 1).r - At(20, y).r;
            ASSERT_GE(step, 0) << "the gradient turns back";
            ASSERT_LE(step, 2) << "the gradient jumps";
        }
        int edge = 0;
        // Half see-through green is about 128, so 64 is met in the middle of the soft edge. The
        // bound comes first, so At is not asked beyond the row.
        while (edge < 720 && At(edge, y).g < 64)
            ++edge;
        // Measured at the middle of the row. The width is drawn unscaled, so only y is brought to
        // the 1280 rows: row 639 gives about 239.9.
        const double expected = 100 + 280 * (y + 0.5) / 1280;
        ASSERT_LE(std::abs(edge - expected), 1.5) << "the edge is at x " << edge;
    }
}

TEST_F(RenderTest, APictureWithPercentLengthsIsDrawnWholeAsItsPiecesWouldMeasureThemOnTheirOwn) {
    // The top half of the picture red: drawn in pieces, each would be half red.
    Picture("t_half", 720, 1440, "", "<rect width='100%' height='50%' fill='#ff0000'/>");
    engine::SpriteCatalog::LoadFolder(pack_.sprites());
    Target(720, 1280);
    Box(CanvasRoot(), {0, 0}, {720, 1280}, {1, 1, 1, 1}, "t_half");
    Draw();
    // The halves meet at row 640; the rows next to it are left out, as the edge may be blended
    // there.
    for (const int y : {10, 300, 630})
        EXPECT_EQ(At(360, y), kRed) << y;
    for (const int y : {650, 900, 1270})
        EXPECT_EQ(At(360, y), kBlack) << y;
}
