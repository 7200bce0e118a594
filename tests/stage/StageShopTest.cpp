// The shop inside a stage: the gold opens it over the board, and what it sells is usable at once:
// items go into the bar, clicks into the count; the gold is charged once for each.
#include <gtest/gtest.h>

#include <memory>

#include "board/StageInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/ShopBackground.h"
#include "game/ShopGoodsButton.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "tests/game/SaveTestSupport.h"
#include "tests/stage/StageScreenFixture.h"

namespace {

using stagetest::Stage;

constexpr const char* kShop =
    "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
    "1,item,item,hline,shop.goods.hline,2,4,gold,400,0\n"
    "2,click,utility,clickcount,shop.goods.click5,5,6,gold,200,0\n";

class StageShopTest : public stagetest::StageScreenFixture {
protected:
    void PressGoods(int goodsId) {
        for (ShopGoodsButton* b : Canvas().Shop()->Goods())
            if (b->GoodsId() == goodsId) {
                const auto* ui = b->GetComponent<engine::UiElement>();
                Press(engine::Canvas::CanvasToScreenPoint(ui->canvasPosition()));
                return;
            }
        ADD_FAILURE() << "no goods " << goodsId;
    }
    // Records the commits from now on; it outlives the engine, which saves into it as it stops.
    savetest::RecordingStore& RecordCommits() {
        engine::PlayerPrefs::UseStore(std::make_unique<savetest::StoreOf>(store_));
        return store_;
    }
    savetest::RecordingStore store_;
};

TEST_F(StageShopTest, ItemsGoIntoTheBarAndClicksIntoTheCount) {
    Stage s;
    s.gold = 700;
    s.tables = {{"ShopTbl.csv", kShop}};
    StartStage(s);
    BeginPlay();
    Press(ScreenOf(StageSceneBuilder::kShopGoldPath));
    ASSERT_TRUE(Canvas().Shop()->IsActive());
    for (ShopGoodsButton* b : Canvas().Shop()->Goods()) {
        EXPECT_TRUE(b->BlockedReason().empty()) << "everything is sold in a stage: goods " << b->GoodsId();
    }

    const int clicks = Info().RemainClickCount();
    PressGoods(2);
    EXPECT_EQ(Info().RemainClickCount(), clicks + 5);
    EXPECT_EQ(Manager().Player().Gold(), 500);

    PressGoods(1);
    EXPECT_EQ(Manager().Player().Gold(), 100);
    StageItemButton* row = Canvas().ItemManager()->GetItemButton(ItemID::Item_ID_HLineOpener);
    ASSERT_NE(row, nullptr) << "the bar has the bought item";
    EXPECT_EQ(row->GetItem()->Count(), 2);

    // 100 gold left: neither can be bought now, and the buttons say why.
    Runner().RunFor(ShopBackground::kRefreshInterval * 2);
    for (ShopGoodsButton* b : Canvas().Shop()->Goods()) {
        EXPECT_EQ(b->BlockedReason(), "shop.nogold");
        EXPECT_FALSE(b->Interactable());
    }
    PressGoods(2);
    EXPECT_EQ(Manager().Player().Gold(), 100);
    EXPECT_EQ(Info().RemainClickCount(), clicks + 5);
}

TEST_F(StageShopTest, AnItemBoughtInAStageIsKeptWithItsPriceInOneCommit) {
    Stage s;
    s.gold = 700;
    s.tables = {{"ShopTbl.csv", kShop}};
    StartStage(s);
    BeginPlay();
    const savetest::RecordingStore& store = RecordCommits();
    Press(ScreenOf(StageSceneBuilder::kShopGoldPath));
    PressGoods(1);
    ASSERT_EQ(Manager().Player().Gold(), 300);
    ASSERT_EQ(store.Commits().size(), 1u);
    EXPECT_EQ(store.Commits()[0], (std::set<std::string>{"itemlist", "player"}));
}

}  // namespace
