// The five items played as a player plays them: through the item bar's buttons under the board,
// aimed with the next cell click, paid with a unit or with gold at the stage shop's rising prices.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/ItemButtonTemplate.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

constexpr const char* kShop =
    "GoodsID,Type,Value,Count,GoldPrice,BuyTimes,GroupId\n"
    "1,item,minescope,1,150,0,1\n"
    "2,item,minescope,1,200,1,1\n"
    "3,item,hline,1,200,0,2\n"
    "4,item,ninecells,1,250,0,3\n";

class ItemsInPlayTest : public BoardFixture {
protected:
    void Start(std::string_view picture, std::vector<ItemData> owned = {}) {
        Level lv;
        lv.tables = {{"StageShopTbl.csv", kShop}};
        lv.items = std::move(owned);
        StartStage(picture, lv);
    }
    GameStageItemManager& Bar() const { return *Canvas().ItemManager(); }
    ItemID Selected() const { return Bar().SelectedItem() ? Bar().SelectedItem()->ID() : ItemID::Item_ID_None; }
    int Owned(ItemID id) const {
        for (const ItemData& d : Manager().PlayerItemList())
            if (d.itemId_ == id)
                return d.count_;
        return -1;
    }
    int Gold() const { return Manager().Player().Gold(); }
    void SetGold(int g) { Manager().Player().AddGold(g - Gold()); }
    // What the button shows: its counter (empty when hidden), the coin, and its picture's name.
    struct Shown {
        std::string counter;
        bool coin = false;
        std::string picture;
    };
    Shown ButtonShows(ItemID id) const {
        const StageItemButton* b = Bar().GetItemButton(id);
        Shown s;
        if (!b) {
            ADD_FAILURE() << "no button for item " << static_cast<int>(id);
            return s;
        }
        const engine::GameObject* box = b->gameObject().FindChild("Counter");
        if (box->activeSelf())
            s.counter = box->FindChild("Text")->GetComponent<engine::Text>()->text();
        s.coin = box->activeSelf() && box->FindChild("GoldIcon")->activeSelf();
        const engine::Sprite* pic = b->GetComponent<engine::Image>()->sprite();
        s.picture = pic ? pic->name : "";
        return s;
    }
    static std::string Picture(ItemID id, ItemButtonState s) {
        return SpriteNames::ItemButton(static_cast<int>(id), static_cast<int>(s));
    }
};

TEST_F(ItemsInPlayTest, ButtonsStandInIdOrderAndANewKindComesInAtItsPlace) {
    Start(". . .\n. . .\n", {{ItemID::Item_ID_OpenerInNineCells, 1},
                               {ItemID::Item_ID_Minescope, 1},
                               {ItemID::Item_ID_HLineOpener, 1}});
    auto layout = [this] {
        std::vector<std::pair<ItemID, float>> seen;
        for (const StageItemButton* b : Bar().Buttons())
            seen.emplace_back(b->ID(), b->transform().localPosition().x);
        return seen;
    };
    constexpr float d = ItemButtonTemplate::kSpacing;
    using V = std::vector<std::pair<ItemID, float>>;
    EXPECT_EQ(layout(), (V{{ItemID::Item_ID_Minescope, 0}, {ItemID::Item_ID_HLineOpener, d},
                           {ItemID::Item_ID_OpenerInNineCells, 2 * d}}));
    GiveItem(ItemID::Item_ID_Check, 1);  // a drop of a kind not owned yet
    EXPECT_EQ(layout(), (V{{ItemID::Item_ID_Check, 0}, {ItemID::Item_ID_Minescope, d},
                           {ItemID::Item_ID_HLineOpener, 2 * d}, {ItemID::Item_ID_OpenerInNineCells, 3 * d}}));
    // Gaining a kind already shown only raises its count; a skill ignores the units.
    GiveItem(ItemID::Item_ID_Minescope, 3);
    GiveItem(ItemID::Item_ID_Check, 3);
    EXPECT_EQ(Bar().Buttons().size(), 4u);
    EXPECT_EQ(Owned(ItemID::Item_ID_Minescope), 4);
    EXPECT_EQ(Owned(ItemID::Item_ID_Check), 1);
    EXPECT_EQ(ButtonShows(ItemID::Item_ID_Check).counter, "");  // a skill shows no counter
}

TEST_F(ItemsInPlayTest, TheCounterShowsUnitsOrTheNextPriceAndThePictureFollowsTheGold) {
    const struct {
        const char* name;
        ItemID id;
        int units;
        int gold;
        Shown expected;
    } cases[] = {
        {"units left", ItemID::Item_ID_Minescope, 2, 0, {"2", false, Picture(ItemID::Item_ID_Minescope, ItemButtonState::ITS_Normal)}},
        {"short of the price", ItemID::Item_ID_Minescope, 0, 149, {"-150", true, Picture(ItemID::Item_ID_Minescope, ItemButtonState::ITS_Disable)}},
        {"exactly the price", ItemID::Item_ID_Minescope, 0, 150, {"-150", true, Picture(ItemID::Item_ID_Minescope, ItemButtonState::ITS_Normal)}},
        {"a dearer item", ItemID::Item_ID_OpenerInNineCells, 0, 200, {"-250", true, Picture(ItemID::Item_ID_OpenerInNineCells, ItemButtonState::ITS_Disable)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Start(". .\n. .\n", {{c.id, c.units}});
        SetGold(c.gold);
        RunFor(0.15);  // the bar's refresh
        const Shown s = ButtonShows(c.id);
        EXPECT_EQ(s.counter, c.expected.counter);
        EXPECT_EQ(s.coin, c.expected.coin);
        EXPECT_EQ(s.picture, c.expected.picture);
    }
}

TEST_F(ItemsInPlayTest, EachItemPaysActsAndEndsItsSelectionAsTheTableSays) {
    // The target is slot (1, 0); the board is 3 x 2.
    const struct {
        const char* name;
        const char* picture;
        ItemID item;
        int units;
        int gold;
        // Expected right after the click.
        StageState state;  // the board's state once the click is taken
        bool marked;       // the target is closed and marked
        int clicks;        // ordinary clicks counted
        int unitsAfter;
        int goldAfter;
        int usesLogged;
        ItemID selectedAfter;
    } cases[] = {
        {"scope on a gem", ". . .\n. G .\n", ItemID::Item_ID_Minescope, 1, 0,
         StageState::InputWait, true, 0, 0, 0, 1, ItemID::Item_ID_None},
        {"scope on a mine", ". . .\n. M .\n", ItemID::Item_ID_Minescope, 1, 0,
         StageState::InputWait, true, 0, 0, 0, 1, ItemID::Item_ID_None},
        // Spent, and the cell then opens as an ordinary click.
        {"scope on an empty cell", ". . .\nG . .\n", ItemID::Item_ID_Minescope, 1, 0,
         StageState::Open, false, 1, 0, 0, 1, ItemID::Item_ID_None},
        {"scope bought with gold", ". . .\n. G .\n", ItemID::Item_ID_Minescope, 0, 150,
         StageState::InputWait, true, 0, 0, 0, 0, ItemID::Item_ID_None},
        // Neither a unit nor the gold: the click goes through and the item stays selected.
        {"scope unpaid", ". . .\n. G .\n", ItemID::Item_ID_Minescope, 0, 149,
         StageState::Open, false, 1, 0, 149, 0, ItemID::Item_ID_Minescope},
        {"row opener", ". . .\n. G .\n", ItemID::Item_ID_HLineOpener, 1, 0,
         StageState::ItemUse, false, 0, 0, 0, 1, ItemID::Item_ID_None},
        {"3x3 opener bought", ". . .\n. G .\n", ItemID::Item_ID_OpenerInNineCells, 0, 300,
         StageState::ItemUse, false, 0, 0, 50, 0, ItemID::Item_ID_None},
        // The check flag is free and stays selected for the next cell.
        {"check flag", ". . .\n. G .\n", ItemID::Item_ID_Check, 1, 0,
         StageState::InputWait, true, 0, 1, 0, 0, ItemID::Item_ID_Check},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Start(c.picture, {{c.item, c.units}});
        SetGold(c.gold);
        BeginPlay();
        ASSERT_TRUE(TapItem(c.item));
        EXPECT_EQ(Selected(), c.item);
        Click(1, 0);
        StepFrame();
        EXPECT_EQ(Board().State(), c.state);
        const Cell* target = CellAt(1, 0);
        EXPECT_EQ(target->IsChecked() && !target->IsOpen(), c.marked);
        EXPECT_EQ(Info().ClickCount(), c.clicks);
        EXPECT_EQ(Owned(c.item), c.unitsAfter);
        EXPECT_EQ(Gold(), c.goldAfter);
        EXPECT_EQ(Info().UseItems()[static_cast<std::size_t>(c.item)], c.usesLogged);
        EXPECT_EQ(Selected(), c.selectedAfter);
    }
}

TEST_F(ItemsInPlayTest, PricesRiseWithinTheStageUntilTheShopHasNoRowLeft) {
    Start(". . . .\nG G G G\n", {{ItemID::Item_ID_Minescope, 0}});  // owned, no units: every use is bought
    SetGold(1000);
    BeginPlay();
    for (const int x : {0, 1}) {
        ASSERT_TRUE(TapItem(ItemID::Item_ID_Minescope));
        Click(x, 0);
        ASSERT_TRUE(RunUntilInput());
    }
    EXPECT_EQ(Gold(), 1000 - 150 - 200);
    RunFor(0.15);
    // No row for a third purchase: the last price stays and the button cannot be paid for.
    EXPECT_EQ(ButtonShows(ItemID::Item_ID_Minescope).counter, "-200");
    EXPECT_EQ(ButtonShows(ItemID::Item_ID_Minescope).picture,
              Picture(ItemID::Item_ID_Minescope, ItemButtonState::ITS_Disable));
    // Still selectable; its click then opens the cell normally.
    ASSERT_TRUE(TapItem(ItemID::Item_ID_Minescope));
    Click(2, 0);
    StepFrame();
    EXPECT_EQ(Gold(), 650);
    EXPECT_TRUE(CellAt(2, 0)->IsOpen());
}

TEST_F(ItemsInPlayTest, TheSelectedButtonPressedAgainDeselectsAndTheSwitchFiresTheFlags) {
    Start(". . .\nG . M\n", {{ItemID::Item_ID_Check, 1}, {ItemID::Item_ID_Explode, 1}});
    BeginPlay();
    ASSERT_TRUE(TapItem(ItemID::Item_ID_Check));
    EXPECT_EQ(ButtonShows(ItemID::Item_ID_Check).picture, Picture(ItemID::Item_ID_Check, ItemButtonState::ITS_Active));
    ASSERT_TRUE(TapItem(ItemID::Item_ID_Check));
    EXPECT_EQ(Selected(), ItemID::Item_ID_None);
    EXPECT_EQ(ButtonShows(ItemID::Item_ID_Check).picture, Picture(ItemID::Item_ID_Check, ItemButtonState::ITS_Normal));
    EXPECT_EQ(Seen(), "# # #\n# # #\n");
    Flag(0, 0);
    Flag(2, 0);
    ASSERT_EQ(Seen(), "# # #\nF # F\n");
    ASSERT_TRUE(TapItem(ItemID::Item_ID_Explode));
    EXPECT_EQ(Selected(), ItemID::Item_ID_None);  // it acts on release and is never aimed
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(Info().FindGem(), 1);
    EXPECT_EQ(Info().FindMine(), 1);
    EXPECT_EQ(Info().ClickCount(), 0);
}

}  // namespace
}  // namespace boardtest
