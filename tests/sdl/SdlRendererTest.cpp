// The off-screen renderer's pictures, checked pixel by pixel on tiny scenes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteClip.h"
#include "engine/ui/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Screen;

// Builds small scenes from game objects, draws them with a renderer of a chosen size and compares
// single pixels with positions worked out by hand. A test picks the size with Target, builds
// objects, calls Draw and then reads the finished frame with At, so a change to the scene shows
// only after another Draw. Canvas units are scaled by the smaller of width / 720 and height / 1280
// and counted from the centre with y up, while pixel rows run down. World units are a tenth of the
// view's height, 128 px at 1280. Later tests look at the texture cache, saved pictures and the
// screen size.
TEST_F(RenderTest, ImagesLandAtTheirCanvasPlaceWithTheReferenceAreaCentredOnAWideTarget) {
    const struct {
        int w, h;
        int vx, vw;  // where the canvas's 9:16 reference area starts, and its width
    } cases[] = {{720, 1280, 0, 720}, {1536, 2048, 192, 1152}, {1080, 2400, 0, 1080}};
    GameObject* canvas = CanvasRoot();
    Box(canvas, {0, 0}, {720, 1280}, {1, 1, 1, 1});
    Box(canvas, {100, 200}, {100, 50}, {0, 1, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Target(c.w, c.h);
        Draw();
        EXPECT_EQ(Screen::width(), c.w) << "the whole target";
        EXPECT_EQ(Screen::height(), c.h);
        const float s = std::min(c.vw / 720.0f, c.h / 1280.0f);
        // At 1536 x 2048 the green box's centre is at 192 + 576 + 160 = 928 across and 1024 - 320
        // = 704 down.
        const int cx = c.vx + c.vw / 2 + static_cast<int>(100 * s);
        const int cy = c.h / 2 - static_cast<int>(200 * s);
        EXPECT_EQ(At(cx, cy), kGreen);
        // The box reaches 50 units sideways and 25 up and down, so (45, 20) is just inside it,
        // while 55 to the right and 30 above are just outside.
        EXPECT_EQ(At(cx + static_cast<int>(45 * s), cy + static_cast<int>(20 * s)), kGreen) << "near a corner";
        EXPECT_EQ(At(cx + static_cast<int>(55 * s), cy), kWhite) << "right of the box";
        EXPECT_EQ(At(cx, cy - static_cast<int>(30 * s)), kWhite) << "above the box";
        EXPECT_EQ(At(c.vx + 3, c.h / 2), kWhite) << "the background fills the reference area";
        if (c.vx > 0) {
            EXPECT_EQ(At(c.vx - 3, c.h / 2), kBlack) << "left of it nothing is drawn here";
            EXPECT_EQ(At(c.vx + c.vw + 2, 10), kBlack) << "right of it";
        }
    }
}

TEST_F(RenderTest, WorldSpritesStandWhereTheCameraSeesThemInWorldUnits) {
    Target(720, 1280);
    GameObject* cam = GameObject::Create("Camera");
    // The camera stands off the centre, so a sprite drawn without regard to the camera would land
    // 128 px too far right.
    cam->transform().SetLocalPosition({1, 0, -10});
    cam->AddComponent<engine::Camera>();
    GameObject* go = GameObject::Create("Sprite");
    go->transform().SetLocalPosition({2, 1, 0});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteLibrary::Get("t_split"));
    Draw();
    // (2 - 1) × 128 + 360, 640 - 1 × 128; 100 px of picture = 100 px on screen at 128 px per unit.
    EXPECT_EQ(At(488 - 25, 512), kRed);
    EXPECT_EQ(At(488 + 25, 512), kBlue);
    // The picture reaches 50 px from its centre: 47 is inside it and 53 is outside, which pins its
    // size to a few pixels.
    EXPECT_EQ(At(488 + 47, 512 + 47), kBlue);
    EXPECT_EQ(At(488 + 53, 512), kBlack);
    EXPECT_EQ(At(488, 512 - 53), kBlack);

    // The flip swaps red and blue about the sprite's own centre, which stays at 488. The doubled
    // width reaches 100 px to each side, hence the probes at 95 and 105.
    sr->flipX = true;
    go->transform().SetLocalScale({2, 1, 1});
    Draw();
    EXPECT_EQ(At(488 - 50, 512), kBlue) << "flipped and twice as wide";
    EXPECT_EQ(At(488 + 50, 512), kRed);
    EXPECT_EQ(At(488 + 95, 512), kRed);
    EXPECT_EQ(At(488 + 105, 512), kBlack);
}

TEST_F(RenderTest, ASpriteClipKeepsTheSpritesBelowItInsideItsRectangle) {
    Target(720, 1280);
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // A board of 2 x 2 world units at the centre, with a cell coming in half over its top edge and a
    // frame piece beside it, not under the clip, over that edge.
    GameObject* board = GameObject::Create("Board");
    // Two world units are 256 px, so the board covers 232 to 488 across and 512 to 768 down.
    board->AddComponent<engine::SpriteClip>()->size = {2, 2};
    GameObject* cell = GameObject::Create("Cell", board);
    cell->transform().SetLocalPosition({0, 1, 0});
    cell->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteLibrary::Get("t_white"));
    // Created without a parent, so the board's clip does not reach it although it lies over the
    // same edge.
    GameObject* frame = GameObject::Create("Frame");
    frame->transform().SetLocalPosition({1.5f, 1, 0});
    auto* piece = frame->AddComponent<engine::SpriteRenderer>();
    piece->SetSprite(engine::SpriteLibrary::Get("t_white"));
    piece->SetColor({0, 1, 0, 1});
    Draw();
    // The board's top edge is 128 px above the centre (640): the cell's lower half shows, its upper not.
    EXPECT_EQ(At(360, 640 - 128 + 20), kWhite) << "inside";
    EXPECT_EQ(At(360, 640 - 128 - 20), kBlack) << "above the board";
    EXPECT_EQ(At(360 + 192, 640 - 128 - 20), kGreen) << "what is not under the clip draws whole";

    // A clip inside another draws only where both hold; an empty one hides everything below it.
    GameObject* inner = GameObject::Create("Inner", board);
    // Its centre is 96 px right of the board's, at 456, and it is 128 px wide. Only 392 to 488
    // lies in both clips.
    inner->transform().SetLocalPosition({0.75f, 0, 0});
    inner->AddComponent<engine::SpriteClip>()->size = {1, 1};
    GameObject* spill = GameObject::Create("Spill", inner);
    // Enlarged so that the sprite alone would cover both probes; what is missing at 500 is then
    // the work of the board's clip.
    spill->transform().SetLocalScale({2, 2, 1});
    spill->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteLibrary::Get("t_white"));
    Draw();
    // The inner one spans 392 … 520 px across, the board 232 … 488.
    EXPECT_EQ(At(440, 640), kWhite) << "inside both";
    EXPECT_EQ(At(500, 640), kBlack) << "inside the inner one, outside the board";
    // An empty size means that nothing shows, not that there is no clip. The inner clip still has
    // its own size, but its sprite goes too because the clips are combined.
    board->GetComponent<engine::SpriteClip>()->size = {0, 0};
    Draw();
    EXPECT_EQ(At(360, 640 - 128 + 20), kBlack);
    EXPECT_EQ(At(440, 640), kBlack);
}

TEST_F(RenderTest, WorldOrderIsSortingOrderThenNearerZThenTreeOrder) {
    Target(720, 1280);
    // Every sprite lies on the same spot, so the one pixel at the centre tells which was drawn
    // last. Earlier sprites stay in the scene as more are added.
    const auto sprite = [&](const char* name, float z, int order, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetLocalPosition({0, 0, z});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::SpriteLibrary::Get("t_white"));
        sr->SetColor(c);
        sr->sortingOrder = order;
        return sr;
    };
    // The green sprite has the larger z and is therefore farther away, yet its higher sortingOrder
    // puts it on top.
    sprite("high order, far", 5, 1, {0, 1, 0, 1});
    sprite("low order, near", -5, 0, {0, 0, 1, 1});
    Draw();
    EXPECT_EQ(At(360, 640), kGreen) << "sortingOrder first";
    sprite("same order, nearer", -1, 1, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(At(360, 640), kWhite) << "nearer the camera on top";
    sprite("same order and z, later", -1, 1, {1, 0, 0, 1});
    Draw();
    EXPECT_EQ(At(360, 640), kRed) << "then tree order";
}

TEST_F(RenderTest, CanvasesDrawBySortingOrderAndTheirElementsInTreeOrder) {
    Target(720, 1280);
    // Created before the other canvas, so drawing in order of creation would put its blue box
    // underneath.
    GameObject* top = CanvasRoot(5);
    GameObject* bottom = CanvasRoot(0);
    Box(top, {0, 0}, {100, 100}, {0, 0, 1, 1});
    Image* under = Box(bottom, {0, 0}, {300, 300}, {1, 0, 0, 1});
    // This box spans -100 to 200 across and the red one -150 to 150. At 120 they overlap and the
    // later one shows; at -120 there is only red.
    Box(bottom, {50, 0}, {300, 50}, {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(At(360, 640), kBlue) << "the canvas of the higher order wins though it woke first";
    EXPECT_EQ(At(360 + 120, 640), kGreen) << "a later sibling draws over an earlier one";
    EXPECT_EQ(At(360 - 120, 640), kRed);
    under->gameObject().SetActive(false);
    Draw();
    // Black, because the green box ends at -100 and nothing else covers this point.
    EXPECT_EQ(At(360 - 120, 640), kBlack) << "inactive objects do not draw";
}

TEST_F(RenderTest, SlicedCornersKeepTheirSizeWhileTheMiddleStretches) {
    // The corner is 30 canvas units at both scales, so it has to be 60 px at the larger one; a
    // corner of fixed pixel size would fail there.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Target(720 * scale, 1280 * scale);
        GameObject* canvas = CanvasRoot();
        Image* panel = Box(canvas, {0, 0}, {300, 120}, {1, 1, 1, 1}, "t_panel");
        panel->SetType(Image::Type::Sliced);
        Draw();
        const int x0 = (360 - 150) * scale;
        const int y0 = (640 - 60) * scale;
        EXPECT_EQ(At(x0 + 15 * scale, y0 + 15 * scale), kBlue) << "top-left corner";
        // The probes lie 15 units to either side of the corner's edge at 30. If the picture were
        // simply stretched, the blue would reach further along the 300 unit side.
        EXPECT_EQ(At(x0 + 45 * scale, y0 + 15 * scale), kGreen) << "the corner is 30 units, not stretched";
        EXPECT_EQ(At(x0 + 285 * scale, y0 + 105 * scale), kBlue) << "bottom-right corner";
        EXPECT_EQ(At(x0 + 255 * scale, y0 + 105 * scale), kGreen);
        EXPECT_EQ(At(x0 + 150 * scale, y0 + 60 * scale), kRed) << "the middle";
        // At x = 40 the left border's 30 units are past and y is in the middle, so the stretched
        // centre must already have begun.
        EXPECT_EQ(At(x0 + 40 * scale, y0 + 60 * scale), kRed) << "the middle reaches the corners' width";
        // The frame after Destroy lets the canvas go before the next round builds its own.
        canvas->Destroy();
        runner.StepFrame();
    }
}

TEST_F(RenderTest, PicturesLaidEdgeToEdgeMeetWithoutASeamAtAnyScale) {
    for (const auto& [w, h] : {std::pair{1536, 2048}, {1000, 1777}, {720, 1280}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Target(w, h);
        // Pieces of a frame side by side, on the canvas and in the world, at fractions of a pixel.
        GameObject* canvas = CanvasRoot();
        // The centres are one width apart, so the four pieces join from -50 to 83.2 units. At a
        // scale of 1 their edges fall at -16.7, 16.6 and 49.9, between whole pixels.
        for (int i = 0; i < 4; ++i)
            Box(canvas, {-50 + 33.3f * i + 16.65f, 0}, {33.3f, 40.3f}, {1, 1, 1, 1}, "t_white");
        GameObject* world = GameObject::Create("World");
        for (int i = 0; i < 4; ++i) {
            GameObject* piece = GameObject::Create("Piece", world);
            piece->transform().SetLocalPosition({-0.5f + 0.2973f * i, -2, 0});
            piece->transform().SetLocalScale({0.2973f, 0.41f, 1});
            piece->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteLibrary::Get("t_white"));
        }
        Draw();
        const auto vp = renderer_->viewport();
        const float s = std::min(vp.w / 720.0f, vp.h / 1280.0f);
        // A seam shows as a darker pixel: two pieces that each cover half of it, blended one after
        // the other over black, give only 75 percent white, about 191. The limit of 250 catches
        // that.
        const auto darkOnRow = [&](int y, float from, float to) {
            int dark = 0;
            for (int x = static_cast<int>(vp.x + from); x < static_cast<int>(vp.x + to); ++x)
                dark += At(x, y).r < 250;
            return dark;
        };
        // The range stays inside the row's outer edges, so only joints between pieces can be dark.
        EXPECT_EQ(darkOnRow(h / 2, vp.w / 2 - 48 * s, vp.w / 2 + 48 * s), 0) << "canvas";
        const float ppu = vp.h / 10.0f;
        // The world row lies two units below the centre, and pixel rows run down, so its distance
        // is added.
        EXPECT_EQ(darkOnRow(static_cast<int>(h / 2 + 2 * ppu), vp.w / 2 - 0.6f * ppu, vp.w / 2 + 0.5f * ppu), 0)
            << "world";
        canvas->Destroy();
        world->Destroy();
        runner.StepFrame();
    }
}

TEST_F(RenderTest, FillAmountCropsFromTheLeftWithoutSquashing) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    // The probes at 10 and 90 both lie in the left half of the 200 px picture, which is red. Were
    // the whole picture squeezed into the filled 100 px, the one at 90 would be blue.
    Image* bar = Box(canvas, {0, 0}, {200, 100}, {1, 1, 1, 1}, "t_split");
    // A box without a picture is cut in the same way, though it is drawn in plain colour.
    Image* plain = Box(canvas, {0, 200}, {200, 100}, {0, 1, 0, 1});
    for (Image* i : {bar, plain})
        i->SetFillAmount(0.5f);
    Draw();
    const int left = 360 - 100;
    EXPECT_EQ(At(left + 10, 640), kRed);
    EXPECT_EQ(At(left + 90, 640), kRed) << "the picture keeps its place: its left half is red";
    EXPECT_EQ(At(left + 110, 640), kBlack) << "the right half is cut away";
    EXPECT_EQ(At(left + 190, 640), kBlack);
    EXPECT_EQ(At(left + 90, 440), kGreen);
    EXPECT_EQ(At(left + 110, 440), kBlack);
    bar->SetFillAmount(0);
    Draw();
    EXPECT_EQ(At(left + 10, 640), kBlack) << "nothing at 0";
}

TEST_F(RenderTest, AlphaAndColourTintBlendWithWhatIsBehind) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    Box(canvas, {0, 0}, {400, 400}, {0, 0, 1, 1});
    // Half red over blue gives about (128, 0, 128), and half white over blue gives (128, 128,
    // 255). Near allows for the rounding of the blend.
    Box(canvas, {-100, 0}, {100, 100}, {1, 1, 1, 0.5f}, "t_red");
    Box(canvas, {100, 0}, {100, 100}, {1, 1, 1, 0.5f});
    // The tint multiplies each channel: red (1, 0, 0) times cyan (0, 1, 1) is black, and blue
    // stays blue. The blue box behind reaches 200 units up, so black at this place is the tinted
    // picture and not an empty background.
    Box(canvas, {0, 150}, {100, 100}, {0, 1, 1, 1}, "t_split");
    Draw();
    EXPECT_TRUE(Near(At(260, 640), {128, 0, 128})) << At(260, 640);
    EXPECT_TRUE(Near(At(460, 640), {128, 128, 255})) << At(460, 640);
    EXPECT_EQ(At(360 - 25, 490), kBlack) << "red tinted by cyan";
    EXPECT_EQ(At(360 + 25, 490), kBlue);
}

TEST_F(RenderTest, ARectMaskClipsEverythingBelowIt) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    Image* window = Box(canvas, {0, 0}, {200, 200}, {0, 0, 1, 1});
    window->gameObject().AddComponent<engine::RectMask2D>();
    Image* inner = Box(&window->gameObject(), {0, 0}, {400, 100}, {1, 0, 0, 1});
    // Spans 40 to 140 units above the centre, while the mask ends at 100. The probe at 95 is
    // therefore kept and the one at 105 cut.
    Image* deeper = Box(&inner->gameObject(), {0, 90}, {100, 100}, {0, 1, 0, 1});
    Box(canvas, {0, -300}, {400, 100}, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(At(360 + 90, 640), kRed);
    EXPECT_EQ(At(360 + 110, 640), kBlack) << "outside the mask";
    EXPECT_EQ(At(360 - 110, 640), kBlack);
    EXPECT_EQ(At(360, 640 - 95), kGreen) << "grandchildren are clipped too";
    EXPECT_EQ(At(360, 640 - 105), kBlack);
    EXPECT_EQ(At(360 + 150, 940), kWhite) << "a sibling of the masked panel is not clipped";

    // A mask inside a mask clips to both; the inner one clips only what lies below it.
    inner->gameObject().AddComponent<engine::RectMask2D>();
    inner->size = {400, 100};
    // Now covers 30 to 130 across and 50 up and down, which is inside the inner mask. Only the
    // outer mask, which ends at 100, removes the part at 110.
    deeper->gameObject().transform().SetLocalPosition({80, 0, 0});
    Draw();
    EXPECT_EQ(At(360 + 60, 640), kGreen);
    EXPECT_EQ(At(360 + 110, 640), kBlack) << "inside the inner mask, outside the outer one";
    // 70 units up is outside the inner mask's 50 but still on the blue panel, which is its parent
    // and so not below it.
    EXPECT_EQ(At(360, 640 - 70), kBlue) << "the panel itself is not clipped by its child's mask";
}

TEST_F(RenderTest, AMissingPictureDrawsTheErrorPictureOrAMagentaBoxAndIsLoggedOnce) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    Box(canvas, {0, 0}, {100, 100}, {1, 1, 1, 1}, "t_none");
    engine::DebugLogCapture log;
    // Drawn twice so that a log line written in each frame would show as an extra one.
    Draw();
    Draw();
    EXPECT_EQ(At(360, 640), kMagenta);
    ASSERT_EQ(log.Lines().size(), 2u) << "the picture and the missing error picture, once each";
    EXPECT_NE(log.Lines()[0].text.find("t_none"), std::string::npos);

    Picture("error", 10, 10, "", "<rect width='10' height='10' fill='#00ff00'/>");
    // The renderer's target is set up again after the picture is added, and the same image then
    // shows the error picture in place of the box.
    Target(720, 1280);
    Draw();
    EXPECT_EQ(At(360, 640), kGreen);
}

TEST_F(RenderTest, AnUnchangedFrameReusesItsTexturesAndUnusedOnesAreFreed) {
    Target(720, 1280);
    GameObject* canvas = CanvasRoot();
    Image* image = Box(canvas, {0, 0}, {100, 100}, {1, 1, 1, 1}, "t_red");
    Draw();
    const std::size_t sprites = renderer_->cachedSprites();
    Draw();
    // The same scene at the same size must find all its textures in the cache and add none.
    EXPECT_EQ(renderer_->cachedSprites(), sprites);
    EXPECT_GE(sprites, 1u);
    // A picture that grows in an animation reuses a few rasters on its way, and is drawn at its
    // exact size once it rests.
    for (int i = 1; i <= 40; ++i) {
        // Forty different sizes in a row, from 101 to 140. A raster for each would add forty
        // textures, while the check below allows five.
        image->size = {100.0f + i, 100.0f + i};
        Draw();
    }
    EXPECT_LE(renderer_->cachedSprites(), sprites + 5);
    const std::size_t moving = renderer_->cachedSprites();
    // Once the size has been still for the settling time, exactly one more raster is made, at the
    // resting size of 140. Drawing fewer frames here would end before that.
    for (std::uint64_t i = 0; i <= engine::sdl::SpriteCache::kSettleFrames; ++i)
        Draw();
    EXPECT_EQ(renderer_->cachedSprites(), moving + 1) << "the size it rests at";
    image->gameObject().SetActive(false);
    // Textures nobody draws are freed only as frames go by, so the count reaches 0 after enough of
    // them. Only rendering is needed, as no pixel is read.
    for (int i = 0; i < 200; ++i)
        renderer_->Render(runner.engine());
    EXPECT_EQ(renderer_->cachedSprites(), 0u);
}

TEST_F(RenderTest, ParticlesBurstOutwardsAndFadeTheSameEveryTime) {
    Target(720, 1280);
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = "t_red";
    ps->count = 8;
    ps->startSpeed = 4;
    ps->startLifetime = 0.5f;
    ps->startSize = 0.1f;
    ps->duration = 1;
    ps->Play();
    // At 4 units a second the sparks are 0.4 units out after 0.1 s, about 51 px. That is off the
    // middle but inside the 80 px square searched below.
    runner.RunFor(0.1);
    Draw();
    // A copy, because the next Draw fills frame_ anew.
    const engine::sdl::SdlRenderer::Picture early = frame_;
    EXPECT_EQ(At(360, 640), kBlack) << "they have left the middle";
    EXPECT_GT(LitIn(360 - 80, 640 - 80, 360 + 80, 640 + 80), 0);
    Draw();
    // No time passes between the two draws, so every byte has to match.
    EXPECT_EQ(frame_.rgba, early.rgba) << "nothing random at draw time";
    runner.RunFor(0.2);
    Draw();
    // After 0.3 s they are about 154 px out, so the square around the middle is empty while the
    // frame as a whole is not.
    EXPECT_EQ(LitIn(360 - 30, 640 - 30, 360 + 30, 640 + 30), 0);
    EXPECT_GT(LitTotal(), 0);
    // That makes 0.6 s in all, past the lifetime of 0.5 s.
    runner.RunFor(0.3);
    Draw();
    EXPECT_EQ(LitTotal(), 0) << "gone after their lifetime";
}

TEST_F(RenderTest, SavePngWritesAPictureThatReadsBackAtItsSize) {
    Target(360, 640);
    // At 360 x 640 the scale is 0.5, so the box of 720 x 1280 fills the picture exactly.
    Box(CanvasRoot(), {0, 0}, {720, 1280}, {0, 1, 0, 1});
    Draw();
    std::string err;
    const std::filesystem::path file = dir_ / "frame.png";
    ASSERT_TRUE(renderer_->SavePng(file, err)) << err;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 360);
    EXPECT_EQ(back->h, 640);
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(back);
    // Rows are stepped by pitch and not by width times pixel size, since a surface may pad its
    // rows. Row 320 and column 180 are the middle of the picture.
    const Uint8* row = static_cast<const Uint8*>(back->pixels) + 320 * back->pitch;
    Uint32 px = 0;
    // The loaded picture may have 3 or 4 bytes a pixel, so just that many are copied into the
    // zeroed value, and SDL_GetRGB then splits it by the surface's own format.
    std::memcpy(&px, row + 180 * back->format->BytesPerPixel, back->format->BytesPerPixel);
    SDL_GetRGB(px, back->format, &r, &g, &b);
    SDL_UnlockSurface(back);
    SDL_FreeSurface(back);
    EXPECT_EQ((Rgb{r, g, b}), kGreen);

    // The parent folder does not exist. Saving has to report that with false and a reason rather
    // than create the folder.
    EXPECT_FALSE(renderer_->SavePng(dir_ / "no-folder" / "frame.png", err));
    EXPECT_FALSE(err.empty());
}

TEST_F(RenderTest, AScenesHiddenPictureIsRasterisedWhenTheSceneComesBeforeItShows) {
    Target(720, 1280);
    // The function builds the scene when it is loaded, not here, so the panel exists only after
    // the frame that follows LoadScene.
    engine::SceneManager::AddScene(0, "hidden", [this] {
        Image* panel = Box(CanvasRoot(), {0, 0}, {100, 100}, {1, 1, 1, 1}, "t_red");
        panel->gameObject().SetActive(false);
    });
    engine::SceneManager::LoadScene(0);
    runner.StepFrame();
    ASSERT_EQ(engine::SceneManager::ActiveScene().buildIndex, 0);
    // Drawn on a worker: the frames that follow take it when it is done.
    for (int i = 0; i < 400 && renderer_->cachedSprites() == 0; ++i) {
        renderer_->Render(runner.engine());
        SDL_Delay(5);
    }
    // The panel is inactive and was never drawn, so the one texture can only have been prepared in
    // advance.
    EXPECT_EQ(renderer_->cachedSprites(), 1u);
    Draw();
    EXPECT_EQ(At(360, 640), kBlack) << "still hidden";
}

TEST_F(RenderTest, TheSpriteCacheKeepsWithinItsBudgetDroppingTheLongestUnusedFirst) {
    Target(64, 64);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        // The cache lives in a block of its own so that its textures are gone before the SDL
        // renderer they belong to is destroyed.
        engine::sdl::SpriteCache cache(r, pack_.sprites());
        const engine::Sprite& red = *engine::SpriteLibrary::Get("t_red");
        // Frames far apart, so that each size is one at rest and gets its own raster.
        const std::uint64_t apart = engine::sdl::SpriteCache::kSettleFrames + 1;
        // Each raster takes width * height * 4 bytes, and together they make 4000. The frame
        // number passed in serves as the time of last use.
        for (int i = 1; i <= 4; ++i)
            ASSERT_NE(cache.Get(red, 10.0f * i, 10, i * apart), nullptr);  // 400, 800, 1200, 1600 bytes
        EXPECT_EQ(cache.bytes(), 4000u);
        cache.Get(red, 10, 10, 5 * apart);  // the oldest is used again
        // Dropping goes from the longest unused on: 4000 - 800 = 3200 is still too much, and 3200
        // - 1200 = 2000 fits. The first raster survives because it was used again just before.
        cache.KeepWithin(2500, 5 * apart);
        EXPECT_EQ(cache.size(), 2u) << "the sizes of frames 2 and 3 went";
        EXPECT_EQ(cache.bytes(), 2000u);
        // Even a budget of 0 spares what was used in the current frame, so the budget can be
        // exceeded by what is on screen. The raster of frame 4 goes.
        cache.KeepWithin(0, 5 * apart);
        EXPECT_EQ(cache.size(), 1u) << "what this frame drew stays";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

TEST(SdlRendererViewport, IsTheWholeTarget) {
    const struct {
        int w, h;
        engine::sdl::SdlRenderer::Rect vp;
    } cases[] = {{720, 1280, {0, 0, 720, 1280}},  {1536, 2048, {0, 0, 1536, 2048}},
                 {1080, 2400, {0, 0, 1080, 2400}}, {1920, 1080, {0, 0, 1920, 1080}},
                 {0, 0, {0, 0, 0, 0}}};
    // The size alone decides, so no renderer is made. A landscape target is used whole as well,
    // and an empty one gives an empty rectangle.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto vp = engine::sdl::SdlRenderer::ViewportFor(c.w, c.h);
        EXPECT_EQ(vp.x, c.vp.x);
        EXPECT_EQ(vp.w, c.vp.w);
        EXPECT_EQ(vp.h, c.vp.h);
    }
}

TEST(SdlRendererOffscreen, RefusesAnEmptyPicture) {
    std::string err;
    // A width of 0 is refused with no renderer and a message, even though the height is usable.
    EXPECT_EQ(engine::sdl::SdlRenderer::Offscreen(0, 100, {}, err), nullptr);
    EXPECT_FALSE(err.empty());
}

TEST_F(RenderTest, AWindowGetsTheSameViewportAndPicture) {
    // Declared before the window, so it is destroyed after it and SDL stays up for as long as the
    // window needs it.
    engine::sdl::SdlSystem sdl;  // the window lives outside the renderer
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    std::string err;
    auto window = engine::sdl::SdlWindow::Open("render test", 800, 800, err);
    ASSERT_NE(window, nullptr) << err;
    renderer_ = engine::sdl::SdlRenderer::ForWindow(*window, pack_, true, err);
    ASSERT_NE(renderer_, nullptr) << err;
    Box(CanvasRoot(), {0, 0}, {720, 1280}, {0, 1, 0, 1});
    Draw();
    const auto vp = renderer_->viewport();
    // The viewport is compared with the frame that was read back and not with the 800 asked for,
    // so the check does not depend on how many pixels a window point has.
    EXPECT_EQ(vp.h, frame_.height);
    EXPECT_EQ(vp.w, frame_.width);
    EXPECT_EQ(Screen::width(), vp.w);
    EXPECT_EQ(At(frame_.width / 2, frame_.height / 2), kGreen);
    // In a square of 800 the 9:16 area is 450 wide and starts at 175, so a pixel at 3 is outside
    // it.
    EXPECT_EQ(At(3, frame_.height / 2), kBlack) << "the reference area keeps 9:16 in the middle";
    // The window is local and goes at the end of the test, while the renderer is held by the
    // fixture and would outlast it. It is therefore released here, while its window still exists.
    renderer_.reset();
}

TEST_F(RenderTest, TheEngineThatTakesTheRendererHasItsScreenSizeAndNoOtherEngine) {
    std::string err;
    auto renderer = engine::sdl::SdlRenderer::Offscreen(1536, 2048, pack_, err);
    ASSERT_NE(renderer, nullptr) << err;
    // Making a renderer does not touch the screen size; only handing it to an engine does.
    EXPECT_EQ(Screen::width(), 720) << "not before the engine takes it";
    runner.engine().SetRenderer(std::move(renderer));
    EXPECT_EQ(Screen::width(), 1536) << "set when taken, before any frame";
    EXPECT_EQ(Screen::height(), 2048);
    // The second engine becomes the one Screen reports on, and with no renderer of its own it
    // shows 720 x 1280 instead of the size set on the first.
    engine::HeadlessRunner other;
    EXPECT_EQ(Screen::width(), 720) << "another engine keeps its own";
    EXPECT_EQ(Screen::height(), 1280);
}
