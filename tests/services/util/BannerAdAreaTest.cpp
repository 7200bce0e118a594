// The banner's room: the placeholder's height is the banner's, its own picture never shows, and
// switching the area on and off moves exactly the banner's edge of the contents, once.
#include "services/util/BannerAdArea.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using larkspur::fennel::util::BannerAdArea;

class BannerAdAreaTest : public ::testing::Test {
protected:
    // The runner is a member and so exists before this body creates objects. The area is added but
    // not wired; each test calls SetParts itself.
    BannerAdAreaTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* c = GameObject::Create("Contents", canvas);
        contents = c->AddComponent<engine::Image>();
        contents->size = {720, 1000};
        c->transform().SetLocalPosition({0, 40, 0});
        placeholder = GameObject::Create("Banner", canvas)->AddComponent<engine::Image>();
        placeholder->size = {720, 90};
        area = canvas->AddComponent<BannerAdArea>();
    }
    // The position is taken as the middle of the image. At y 40 and height 1000 the edges lie at
    // 40 - 500 = -460 and 40 + 500 = 540.
    float Bottom() const { return contents->transform().localPosition().y - contents->size.y / 2; }
    float Top() const { return contents->transform().localPosition().y + contents->size.y / 2; }

    engine::HeadlessRunner runner;
    engine::Image* contents = nullptr;
    engine::Image* placeholder = nullptr;
    BannerAdArea* area = nullptr;
};

TEST_F(BannerAdAreaTest, ThePlaceholderGivesTheHeightAndKeepsNoPictureOfItsOwn) {
    // Without a placeholder the area falls back to a height of 100.
    EXPECT_EQ(area->BannerHeight(), 100) << "before it is wired";
    area->SetParts(contents, placeholder, BannerAdArea::AdPosition::Bottom);
    EXPECT_EQ(area->BannerHeight(), 90);
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_FALSE(area->Active());
    EXPECT_EQ(contents->size.y, 1000) << "wiring moves nothing";
    area->SetActive(true);
    EXPECT_TRUE(area->Active());
    EXPECT_TRUE(placeholder->gameObject().activeSelf());
    EXPECT_FALSE(placeholder->enabled()) << "the SDK draws the banner, not the placeholder";
}

TEST_F(BannerAdAreaTest, OnlyTheBannersEdgeMovesAndOnlyOnce) {
    struct Case {
        BannerAdArea::AdPosition position;
        const char* name;
        // Upwards is positive. For the bottom banner the height goes from 1000 to 910 and the
        // middle from 40 to 85: the lower edge becomes 85 - 455 = -370, which is 90 higher, and
        // the upper one stays at 540. For the top banner the middle goes to -5, so the upper edge
        // drops to 450 and the lower one stays at -460.
        float bottomShift, topShift;  // of the contents' edges while active
    };
    const Case cases[] = {{BannerAdArea::AdPosition::Bottom, "bottom", 90, 0},
                          {BannerAdArea::AdPosition::Top, "top", 0, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contents->size = {720, 1000};
        contents->transform().SetLocalPosition({0, 40, 0});
        area->SetParts(contents, placeholder, c.position);
        // Measured after wiring and before switching on, so each step below is compared with the
        // resting place and not with the step before it.
        const float bottom = Bottom();
        const float top = Top();
        // The repeated values must change nothing: a second true that moved the edge again would
        // give 180 instead of 90. The last true shows that the area can be switched on again after
        // being off.
        for (const bool active : {true, true, false, false, true}) {
            SCOPED_TRACE(active);
            area->SetActive(active);
            EXPECT_FLOAT_EQ(Bottom(), bottom + (active ? c.bottomShift : 0));
            EXPECT_FLOAT_EQ(Top(), top + (active ? c.topShift : 0));
            EXPECT_FLOAT_EQ(contents->transform().localPosition().x, 0);
        }
        // Leaves the area off, so the next position is wired while no shift is in force.
        area->SetActive(false);
    }
}

}  // namespace
