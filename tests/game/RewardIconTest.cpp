// Goods icons: the resource manager's lookup falls back to the error picture, and a reward icon
// shows its goods and count.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/IconImageManager.h"
#include "game/ResourceManager.h"
#include "game/RewardIcon.h"

namespace {

// Sets up a resource manager with a few named sprites and checks which picture a goods type and id
// lead to, first by direct lookup and then through a RewardIcon. SetUp connects the icon lists and
// the error picture before each test. Sprites are compared by address, so a check passes only for
// the very object registered here.
class RewardIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        rm_ = ResourceManager::Instance();
        rm_->sprResourceError = &error_;
        icons_ = rm_->gameObject().AddComponent<IconImageManager>();
        // An id is the position in its type's list, counted from 0, so money 1 is gold_. The lists
        // come in the order item, money, utility.
        icons_->SetIconLists({&item0_, &item1_}, {&money0_, &gold_}, {&utility0_});
        rm_->iconManager = icons_;
    }

    engine::HeadlessRunner runner_;
    // The manager is handed the addresses of these sprites, so they are fixture members and not
    // locals of SetUp.
    engine::Sprite error_{"error"}, item0_{"item0"}, item1_{"item1"}, money0_{"money0"}, gold_{"gold"},
        utility0_{"utility0"};
    ResourceManager* rm_ = nullptr;
    IconImageManager* icons_ = nullptr;
};

TEST_F(RewardIconTest, IconLookupByTypeAndIdFallsBackToTheErrorPicture) {
    struct Case {
        GoodsType gt;
        int id;
        const engine::Sprite* want;
    };
    // Two items make id 2 the first one past the end, and -1 lies before the start. GT_None has no
    // list at all.
    const Case cases[] = {
        {GoodsType::GT_Item, 1, &item1_},     {GoodsType::GT_Money, 1, &gold_},
        {GoodsType::GT_Utility, 0, &utility0_}, {GoodsType::GT_Item, 2, &error_},
        {GoodsType::GT_Item, -1, &error_},    {GoodsType::GT_None, 0, &error_},
        {GoodsType::GT_Utility, 1, &error_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.gt) << " id " << c.id);
        EXPECT_EQ(rm_->GetIconSprite(c.gt, c.id), c.want);
    }
    // Started on its first frame, the manager answers the same.
    runner_.StepFrame();
    EXPECT_EQ(rm_->GetIconSprite(GoodsType::GT_Money, 1), &gold_);
    // Without an icon manager, even an id that was found a moment ago gives the error picture.
    rm_->iconManager = nullptr;
    EXPECT_EQ(rm_->GetIconSprite(GoodsType::GT_Money, 1), &error_);
}

TEST_F(RewardIconTest, InitShowsTheGoodsPictureAndTheCount) {
    engine::GameObject* go = engine::GameObject::Create("Icon");
    auto* img = go->AddComponent<engine::Image>();
    auto* txt = go->AddComponent<engine::Text>();
    auto* icon = go->AddComponent<RewardIcon>();
    // Init writes to the image and text given here, so they are set before it.
    icon->SetParts(img, txt);

    icon->Init(RewardData{GoodsType::GT_Money, 1, 1500});
    EXPECT_EQ(img->sprite(), &gold_);
    EXPECT_EQ(txt->text(), "1500");  // plain decimal, no separators
    EXPECT_EQ(icon->Goods(), GoodsType::GT_Money);
    EXPECT_EQ(icon->IdValue(), 1);

    icon->SetCount(7);
    EXPECT_EQ(icon->Count(), 7);
    EXPECT_EQ(txt->text(), "7");

    // A second Init on the same icon replaces everything: id 9 is outside the two items, so the
    // error picture takes the place of gold_, and the count goes from 7 to 2.
    icon->Init(GoodsType::GT_Item, 9, 2);
    EXPECT_EQ(img->sprite(), &error_);
    EXPECT_EQ(txt->text(), "2");
}

}  // namespace
