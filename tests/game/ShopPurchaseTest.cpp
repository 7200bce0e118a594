// Buying in the shop: the price and the goods together in one store transaction, or nothing at
// all; goods that cannot be granted where the shop is open are refused before any gold is taken.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/IGoodsReceiver.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// A stage's screen as the shop sees it: takes items and clicks, and counts what it got.
class FakeStage final : public IGoodsReceiver {
public:
    bool CanReceiveGoods(GoodsType gt, int) const override {
        return gt == GoodsType::GT_Item || gt == GoodsType::GT_Utility;
    }
    void ReceiveGoods(GoodsType gt, int idValue, int count) override { got.push_back({gt, idValue, count}); }
    struct Got {
        GoodsType gt;
        int id;
        int count;
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;
};

class ShopPurchaseTest : public SaveFixture {
protected:
    void SetGold(int gold) { gm_->Player().AddGold(gold - gm_->Player().Gold()); }
    int Switches() const {
        for (const ItemData& i : gm_->PlayerItemList())
            if (i.itemId_ == ItemID::Item_ID_Explode)
                return i.count_;
        return 0;
    }
};

TEST_F(ShopPurchaseTest, EveryPathChargesOnlyWhenItGrants) {
    ShutDown();
    struct Case {
        const char* what;
        int goodsId;
        int gold;
        bool inStage;
        bool bought;
        int goldAfter;
        int switchesAdded;  // into the profile's items (outside a stage)
        std::vector<FakeStage::Got> stageGot;
    };
    const Case cases[] = {
        {"an item on the map", 1, 150, false, true, 50, 2, {}},
        {"the price exactly", 1, 100, false, true, 0, 2, {}},
        {"too little gold", 1, 99, false, false, 99, 0, {}},
        {"clicks on the map are not sold", 2, 500, false, false, 500, 0, {}},
        {"clicks in a stage go to the stage", 2, 500, true, true, 450, 0, {{GoodsType::GT_Utility, 1, 5}}},
        {"an item in a stage goes to its bar", 1, 100, true, true, 0, 0, {{GoodsType::GT_Item, 2, 2}}},
        {"another currency is not paid in gold", 3, 500, false, false, 500, 0, {}},
        {"no such goods", 99, 500, false, false, 500, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseStore({});
        Begin();
        StartUpEmptyHanded();
        FakeStage stage;
        if (c.inStage)
            gm_->SetGoodsReceiver(&stage);
        SetGold(c.gold);
        store_->ClearCommits();
        EXPECT_EQ(gm_->BuyGoodsInShop(c.goodsId), c.bought);
        EXPECT_EQ(gm_->Player().Gold(), c.goldAfter);
        EXPECT_EQ(Switches(), c.switchesAdded);
        EXPECT_EQ(stage.got, c.stageGot);
        if (c.bought && !c.inStage) {
            // The gold and the goods reach the store in the same commit.
            ASSERT_EQ(store_->Commits().size(), 1u);
            EXPECT_TRUE(store_->Commits()[0].count("player"));
            EXPECT_TRUE(store_->Commits()[0].count("itemlist"));
        }
        if (!c.bought) {
            EXPECT_TRUE(store_->Commits().empty()) << "a refused purchase writes nothing";
        }
        gm_->SetGoodsReceiver(nullptr);
        ShutDown();
    }
}

TEST_F(ShopPurchaseTest, ABoughtItemIsStillThereAfterARestart) {
    StartUpEmptyHanded();
    SetGold(300);
    ASSERT_TRUE(gm_->BuyGoodsInShop(1));
    Restart();
    EXPECT_EQ(gm_->Player().Gold(), 200);
    EXPECT_EQ(Switches(), 2);
}

}  // namespace
