// The click sale when a stage runs out of clicks: each purchase makes the next offer larger, goods
// of one kind show as one icon, and every way out tells the board once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "game/RewardIcon.h"
#include "game/ShopBackground.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "tests/game/SaveTestSupport.h"
#include "tests/stage/StageScreenFixture.h"

namespace {

using stagetest::Stage;

// BuyTime is the number of purchases already made. An offer sums the rows from 0 up to that
// number, prices included: the first costs 100 + 0, the second 100 + 0 + 200 + 50 + 0 = 350. The
// rows for 2 would join only after a second purchase.
constexpr const char* kSale =
    "BuyTime,Type,Value,Count,Price\n"
    "0,utility,clickcount,5,100\n"
    "0,item,minescope,1,0\n"
    "1,utility,clickcount,5,200\n"
    "1,item,minescope,2,50\n"
    "1,money,gold,30,0\n"
    "2,utility,clickcount,10,400\n";

// Plays a real stage until its clicks run out and then works the sale window with presses on its
// buttons. Start() sets the stage up, RunOutOfClicks() brings the first offer, and
// BuyOnceAndRunOutAgain() does both, buys and brings the second. The tests compare three places
// that must agree: the window's offer, the player's gold and items, and the state the board goes
// to next.
class SaleWindowTest : public stagetest::StageScreenFixture {
protected:
    // One click and a gem left to find: the first click runs the stage out of clicks.
    void Start(const char* sale = kSale) {
        Stage s;
        s.clicks = 1;
        s.gem = 1;
        s.tables = {{"ClickCountSaleTbl.csv", sale}};
        StartStage(s);
        BeginPlay();
    }
    ClickCountSaleWindow& Window() const { return *Canvas().SaleWindow(); }
    // Spends the last click on a closed cell that holds no gem, and waits for the offer.
    void RunOutOfClicks() {
        // -1 means nothing found yet, and both loops stop at the first hit. A gem cell is passed
        // over because finding the stage's only gem would meet its goal, and no offer would come.
        IntTwo target{-1, -1};
        for (int y = Board().Height() - 1; y >= 0 && target.x < 0; --y)
            for (int x = 0; x < Board().Width() && target.x < 0; ++x)
                if (const Cell* c = CellAt(x, y); c && !c->IsOpen() && !c->IsGem())
                    target = {x, y};
        ASSERT_GE(target.x, 0) << "no cell left to click";
        Click(target.x, target.y);
        ASSERT_TRUE(Runner().RunUntil([&] { return Window().IsActive(); }, 10)) << "no sale window";
    }
    // Works downwards as well, since the difference may be negative.
    void SetGold(int gold) { Manager().Player().AddGold(gold - Manager().Player().Gold()); }
    // Buys the first offer, uses all but one of its clicks and plays the last: the second offer opens.
    void BuyOnceAndRunOutAgain() {
        Start();
        RunOutOfClicks();
        SetGold(1000);
        Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
        // The board has to take input again before the next click can count.
        ASSERT_TRUE(RunUntilState(StageState::InputWait));
        // AddClickCount counts clicks as used. With 5 left after the purchase it uses 4, which
        // leaves one for RunOutOfClicks() to play.
        Info().AddClickCount(Info().RemainClickCount() - 1);
        RunOutOfClicks();
    }
    // An item the player has no record of counts as 0.
    int Units(ItemID id) const {
        for (const ItemData& d : Manager().PlayerItemList())
            if (d.itemId_ == id)
                return d.count_;
        return 0;
    }
    // Reads the price as the player sees it, so that it can be held against PriceSum().
    std::string Price() const {
        return UiObject("SaleWindow/Panel/Price")->GetComponent<engine::Text>()->text();
    }
    // Records the commits from now on; it outlives the engine, which saves into it as it stops.
    savetest::RecordingStore& RecordCommits() {
        engine::PlayerPrefs::UseStore(std::make_unique<savetest::StoreOf>(store_));
        return store_;
    }
    savetest::RecordingStore store_;
};

// Clicks are kept apart from the other goods: ClickCount() holds the 5, while the reward list and
// its icons hold just the mine scope, item id 3.
TEST_F(SaleWindowTest, TheFirstOfferHoldsOnlyTheRowsOfPurchaseZero) {
    Start();
    RunOutOfClicks();
    EXPECT_EQ(Board().State(), StageState::OutOfMoves);
    EXPECT_EQ(Window().PriceSum(), 100);
    EXPECT_EQ(Price(), "100");
    ASSERT_TRUE(Window().ClickCount().has_value());
    EXPECT_EQ(Window().ClickCount()->count_, 5);
    ASSERT_EQ(Window().RewardList().size(), 1u);
    EXPECT_EQ(Window().RewardList()[0], (RewardData{GoodsType::GT_Item, 3, 1}));
    EXPECT_EQ(Window().SaleItems().size(), 1u);
    EXPECT_TRUE(UiObject("SaleWindow/Panel/SaleClickCount")->activeSelf());
}

TEST_F(SaleWindowTest, ABoughtOfferAddsItsGoodsAndClicksAndPlayGoesOn) {
    Start();
    RunOutOfClicks();
    SetGold(150);
    // The recording starts after SetGold, so the one commit expected is that of the purchase.
    const savetest::RecordingStore& store = RecordCommits();
    Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
    EXPECT_FALSE(Window().IsActive());
    EXPECT_TRUE(Window().SaleItems().empty());
    EXPECT_EQ(Manager().Player().Gold(), 50);
    EXPECT_EQ(Units(ItemID::Item_ID_Minescope), 1);
    ASSERT_EQ(store.Commits().size(), 1u) << "the price and the goods are kept together";
    // Price and goods must go out in one commit. With two, a stop in between could leave the gold
    // spent and the items not added.
    EXPECT_EQ(store.Commits()[0], (std::set<std::string>{"itemlist", "player"}));
    EXPECT_EQ(Info().BuyClicksTime(), 1);
    // The used-up stage had 0 clicks left, so the 5 bought are what remains. The maximum grows
    // with them: 1 + 5 = 6.
    EXPECT_EQ(Info().RemainClickCount(), 5);
    EXPECT_EQ(Info().MaxClick(), 6);
    EXPECT_TRUE(RunUntilState(StageState::InputWait));
}

TEST_F(SaleWindowTest, AfterOnePurchaseTheOfferSumsTwoPurchasesAndMergesLikeGoods) {
    // A failed assertion in a helper just leaves that helper. This wrapper stops the test too, so
    // that it does not read an offer which never opened.
    ASSERT_NO_FATAL_FAILURE(BuyOnceAndRunOutAgain());
    EXPECT_EQ(Window().PriceSum(), 350);
    EXPECT_EQ(Price(), "350");
    EXPECT_EQ(Window().ClickCount()->count_, 10);
    ASSERT_EQ(Window().RewardList().size(), 2u);
    // Goods of the same type and id are added up: 1 mine scope from row 0 and 2 from row 1 make 3.
    EXPECT_EQ(Window().RewardList()[0], (RewardData{GoodsType::GT_Item, 3, 3}));  // one icon for both rows
    EXPECT_EQ(Window().RewardList()[1], (RewardData{GoodsType::GT_Money, 1, 30}));
    ASSERT_EQ(Window().SaleItems().size(), 2u);
    // Icons of 120 units, 20 apart, centred.
    EXPECT_FLOAT_EQ(Window().SaleItems()[0]->transform().localPosition().x, -70);
    EXPECT_FLOAT_EQ(Window().SaleItems()[1]->transform().localPosition().x, 70);
    EXPECT_EQ(Window().SaleItems()[0]->FindChild("Count")->GetComponent<engine::Text>()->text(), "3");
    const int gold = Manager().Player().Gold();
    Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
    // The gold in the offer is paid out as well: after the first purchase 900 is left, and 900 -
    // 350 + 30 = 580. The mine scopes come to 1 + 3 = 4.
    EXPECT_EQ(Manager().Player().Gold(), gold - 350 + 30);
    EXPECT_EQ(Units(ItemID::Item_ID_Minescope), 4);
    EXPECT_EQ(Info().BuyClicksTime(), 2);
}

TEST_F(SaleWindowTest, EachIconCarriesItsGoodsWithTheirCountAndPicture) {
    ASSERT_NO_FATAL_FAILURE(BuyOnceAndRunOutAgain());
    const ResourceManager* rm = ResourceManager::Instance();
    ASSERT_NE(rm, nullptr);
    // The click icon is a fixed object of the panel, unlike the other two, which come from
    // SaleItems().
    auto* clicks = UiObject("SaleWindow/Panel/SaleClickCount")->GetComponent<RewardIcon>();
    ASSERT_NE(clicks, nullptr);
    const struct {
        const char* name;
        const RewardIcon* icon;
        RewardData goods;
    } cases[] = {
        {"clicks", clicks, {GoodsType::GT_Utility, static_cast<int>(UtilityID::Utility_ID_ClickCount), 10}},
        {"mine scopes of both rows", Window().SaleItems()[0]->GetComponent<RewardIcon>(),
         {GoodsType::GT_Item, static_cast<int>(ItemID::Item_ID_Minescope), 3}},
        {"gold", Window().SaleItems()[1]->GetComponent<RewardIcon>(),
         {GoodsType::GT_Money, static_cast<int>(MoneyID::Money_ID_Gold), 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.icon, nullptr);
        EXPECT_EQ(c.icon->Goods(), c.goods.goodsType_);
        EXPECT_EQ(c.icon->IdValue(), c.goods.idValue_);
        EXPECT_EQ(c.icon->Count(), c.goods.count_);
        EXPECT_EQ(c.icon->CountText()->text(), std::to_string(c.goods.count_));
        // This comparison would also pass if the lookup gave one sprite for everything; the check
        // after the loop rules that out for mine scopes and gold.
        EXPECT_EQ(c.icon->Icon()->sprite(), rm->GetIconSprite(c.goods.goodsType_, c.goods.idValue_));
    }
    // The goods' pictures differ: each icon shows its own.
    EXPECT_NE(cases[1].icon->Icon()->sprite(), cases[2].icon->Icon()->sprite());
}

TEST_F(SaleWindowTest, TooLittleGoldSaysSoAndOffersMoreUntilTheOfferIsBoughtOrClosed) {
    Start();
    RunOutOfClicks();
    // One short of the price of 100. The failed purchase must change nothing: no gold taken, no
    // item given, no purchase counted, and the window stays open.
    SetGold(99);
    Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
    EXPECT_EQ(Manager().Player().Gold(), 99);
    EXPECT_EQ(Info().BuyClicksTime(), 0);
    EXPECT_EQ(Units(ItemID::Item_ID_Minescope), 0);
    ASSERT_TRUE(Window().IsActive());  // the stage waits for the answer
    EXPECT_TRUE(Window().ShowsNoGold());
    EXPECT_EQ(Board().State(), StageState::OutOfMoves);

    // The shop opens over the offer; a video's gold then buys it.
    Press(ScreenOf(StageSceneBuilder::kSaleShopButtonPath));
    EXPECT_TRUE(Canvas().Shop()->IsActive());
    // Press goes by screen position and the shop lies over the offer, so it is closed before the
    // buy button is pressed again.
    Canvas().Shop()->WindowShowHide(false);
    SetGold(Window().PriceSum());
    Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
    EXPECT_EQ(Manager().Player().Gold(), 0);
    EXPECT_EQ(Info().BuyClicksTime(), 1);
    EXPECT_FALSE(Window().IsActive());
    EXPECT_FALSE(Window().ShowsNoGold());
}

TEST_F(SaleWindowTest, ClosingTheOfferEndsTheStageWithNothingBought) {
    Start();
    RunOutOfClicks();
    // More than enough gold, so an unchanged amount afterwards shows that closing does not buy.
    SetGold(1000);
    Press(ScreenOf(StageSceneBuilder::kCloseButtonPath));
    EXPECT_FALSE(Window().IsActive());
    EXPECT_EQ(Manager().Player().Gold(), 1000);
    EXPECT_EQ(Info().BuyClicksTime(), 0);
    EXPECT_TRUE(RunUntilState(StageState::CheckedCellOpen));
    // A close or buy that reaches a closed window does nothing.
    Window().OnCloseButtonClick();
    Window().OnBuyButtonClick();
    EXPECT_EQ(Manager().Player().Gold(), 1000);
    // No next state is asked for, so a late press cannot send the board on a second time.
    EXPECT_EQ(Board().StateManager().Next(), StageState::None);
}

TEST_F(SaleWindowTest, AnOfferWithoutClicksHidesTheClickIconAndBuysNone) {
    // One row without clicks: a check item for 10. The offer then has no click count at all,
    // rather than a count of 0.
    Start("BuyTime,Type,Value,Count,Price\n0,item,check,1,10\n");
    RunOutOfClicks();
    EXPECT_FALSE(Window().ClickCount().has_value());
    EXPECT_FALSE(UiObject("SaleWindow/Panel/SaleClickCount")->activeSelf());
    SetGold(10);
    Press(ScreenOf(StageSceneBuilder::kBuyButtonPath));
    // The purchase counts although it brought no clicks. With 0 clicks left play cannot go on, so
    // the board moves to CheckedCellOpen, as it does after a close.
    EXPECT_EQ(Info().BuyClicksTime(), 1);
    EXPECT_EQ(Info().RemainClickCount(), 0);
    EXPECT_EQ(Units(ItemID::Item_ID_Check), 1);
    EXPECT_TRUE(RunUntilState(StageState::CheckedCellOpen, 0.1));
}

// Unlike the close button, CloseWindow() tells the board nothing: the offer is emptied, but the
// board stays in OutOfMoves with no next state. Whoever calls it has to move the board on.
TEST_F(SaleWindowTest, CloseWindowClearsTheOfferWithoutAReport) {
    Start();
    RunOutOfClicks();
    Window().CloseWindow();
    EXPECT_FALSE(Window().IsActive());
    EXPECT_EQ(Window().PriceSum(), 0);
    EXPECT_TRUE(Window().RewardList().empty());
    EXPECT_FALSE(Window().ClickCount().has_value());
    EXPECT_EQ(Board().StateManager().Next(), StageState::None);
    EXPECT_EQ(Board().State(), StageState::OutOfMoves);
}

}  // namespace
