// The backdrop covers the camera's whole view on every screen shape and zoom, with the picture that
// leaves the least to spare.
#include "util/ViewCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

using engine::GameObject;

// Gives back the library's own pointer, not the local sprite, which ends with this call. The test
// compares pictures by that pointer, so both sides must get theirs from the library.
const engine::Sprite* Picture(std::string name, int w, int h) {
    engine::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    EXPECT_TRUE(engine::SpriteLibrary::Register(s));
    return engine::SpriteLibrary::Get(name);
}

class ViewCoverTest : public ::testing::Test {
protected:
    // The screen size is static and outlives the fixture, so it is put back here for the tests
    // that run later in the same process.
    ~ViewCoverTest() override { engine::Screen::SetSize(720, 1280); }

    engine::HeadlessRunner runner;
};

TEST_F(ViewCoverTest, ThePictureWithTheLeastToSpareCoversTheViewWhereverTheCameraLooks) {
    const engine::Sprite* wide = Picture("t_wide", 2560, 1280);
    const engine::Sprite* tall = Picture("t_tall", 720, 1440);
    GameObject* camObj = GameObject::Create("Camera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    GameObject* back = GameObject::Create("Backdrop");
    back->transform().SetLocalPosition({0, 0, 10});
    auto* renderer = back->AddComponent<engine::SpriteRenderer>();
    // The wide picture comes first in the list, yet the first row expects the tall one, so taking
    // the first picture that can cover the view would fail.
    back->AddComponent<ViewCover>()->Init(camera, renderer, {wide, tall});

    const struct {
        int w, h;
        float size;  // the camera's orthographic size
        float y;     // where it looks
        const engine::Sprite* picture;
    } cases[] = {
        {720, 1280, 5, 0, tall},      {1080, 2400, 6.25f, 0, tall}, {1080, 2400, 4, -0.3f, tall},  // zoomed in
        {1280, 720, 5, 0, wide},      {2560, 1080, 5, 1, wide},
    };
    // Each row changes the screen, the zoom and the camera's height on the same objects, so the
    // backdrop must also adapt back from an earlier row. At 720x1280 and size 5 the view's half
    // extents are 2.8125 by 5. The tall picture's are 2.8125 by 5.625 at scale 1, while the wide
    // one's are 10 by 5 and leave far more over.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " size " << c.size);
        engine::Screen::SetSize(c.w, c.h);
        camera->orthographicSize = c.size;
        camObj->transform().SetLocalPosition({0, c.y, -10});
        // Only the camera is moved by hand; this one frame is all the backdrop gets to pick its
        // sprite, scale and position.
        runner.StepFrame();
        // Fatal, because the extents below are computed from the expected picture's size and mean
        // nothing for another one.
        ASSERT_EQ(renderer->sprite(), c.picture);
        const float halfH = c.size;
        const float halfW = halfH * static_cast<float>(c.w) / static_cast<float>(c.h);
        const engine::Vector3 p = back->transform().position();
        const float scale = back->transform().lossyScale().x;
        EXPECT_FLOAT_EQ(back->transform().lossyScale().y, scale) << "never stretched";
        // Pixels over 128 are world units at scale 1; halving gives the distance from centre to
        // edge. On 2560x1080 at size 5 the view's half width is about 11.85, so the wide picture's
        // 10 must grow by about 1.185.
        const float pw = static_cast<float>(c.picture->width) / 128 * scale / 2;
        const float ph = static_cast<float>(c.picture->height) / 128 * scale / 2;
        // The camera stays at x = 0, so the view runs from -halfW to halfW, while vertically it is
        // centred on c.y. The small tolerance absorbs float rounding.
        EXPECT_LE(p.x - pw, -halfW + 1e-4f);
        EXPECT_GE(p.x + pw, halfW - 1e-4f);
        EXPECT_LE(p.y - ph, c.y - halfH + 1e-4f);
        EXPECT_GE(p.y + ph, c.y + halfH - 1e-4f);
        // Tight: one side meets the view's edge.
        EXPECT_TRUE(std::abs(pw - halfW) < 1e-3f || std::abs(ph - halfH) < 1e-3f);
        EXPECT_EQ(p.z, 10) << "stays behind";
    }
}

}  // namespace
