/*
 * Builds an offer from the sale table, shows it and settles it with the player's gold. OpenWindow
 * gathers the goods and price, then displays them; the buy handler takes the gold and hands out
 * the goods, and the close handler refuses the offer. Either outcome goes to the board through
 * Report before the window closes. The gathered price, clicks and goods list are shared by display
 * and purchase, so they must stay untouched from opening until the sale is settled.
 */
#include "stage/ClickCountSaleWindow.h"

#include <algorithm>

#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/RewardIcon.h"
#include "game/SaveTransaction.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "tables/ClickCountSaleTable.h"
#include "util/LogWrapper.h"
#include "util/TextFormat.h"

void ClickCountSaleWindow::SetButtons(engine::Button* buy, engine::Button* close) {
    buyBtn_ = buy;
    if (buy)
        buy->AddListener([this] { OnBuyButtonClick(); });
    if (close)
        close->AddListener([this] { OnCloseButtonClick(); });
}

// The offer is rebuilt at each opening, because the stage's purchase count may have grown since
// the last one.
void ClickCountSaleWindow::OpenWindow(int) {
    if (noGold_)
        noGold_->SetActive(false);
    SetRewardData();
    DisplayRewardData();
    WindowShowHide(true);
}

void ClickCountSaleWindow::SetRewardData() {
    // Without this the totals below would add to the previous offer, and its icons would stay on
    // screen.
    ClearSaleItem();
    const StageInfo* si = mainBoard_ ? mainBoard_->stageInfo() : nullptr;
    // Without a board or stage info, the offer is the one for purchase number 0.
    const int k = si ? si->BuyClicksTime() : 0;
    const ClickCountSaleTable* table = saleTable_;
    if (!table)
        if (GameManager* gm = GameManager::Instance())
            table = &gm->ClickCountSale();
    if (!table)
        return;
    // Rows are in purchase order: each purchase adds the rows of the next number.
    for (const ClickCountSaleData& row : table->ClickCountList()) {
        // Stopping here relies on rows sorted by buyTime_. The offer accumulates: if number 0
        // costs 10 and number 1 adds 15, then k = 0 asks 10 and k = 1 asks 25.
        if (row.buyTime_ > k)
            break;
        priceSum_ += row.price_;
        // Clicks are kept apart from the other goods: they have their own icon and reach the board
        // through Report.
        if (row.goodsType_ == GoodsType::GT_Utility && row.idValue_ == static_cast<int>(UtilityID::Utility_ID_ClickCount)) {
            if (!clickCount_)
                clickCount_ = RewardData{GoodsType::GT_Utility, row.idValue_, 0};
            clickCount_->count_ += row.count_;
            continue;
        }
        // Rows of the same goods merge into one entry, so the player sees one icon with the summed
        // count.
        const auto same = std::find_if(rdList_.begin(), rdList_.end(), [&](const RewardData& rd) {
            return rd.goodsType_ == row.goodsType_ && rd.idValue_ == row.idValue_;
        });
        if (same != rdList_.end())
            same->count_ += row.count_;
        else
            rdList_.push_back(RewardData{row.goodsType_, row.idValue_, row.count_});
    }
}

bool ClickCountSaleWindow::ShowReward(engine::GameObject& icon, const RewardData& rd) {
    auto* reward = icon.GetComponent<RewardIcon>();
    if (!reward) {
        LogWrapper::Instance().Logf(LogType::LT_Error, "ClickCountSaleWindow: icon {0} has no RewardIcon", icon.name());
        return false;
    }
    reward->Init(rd);
    return true;
}

void ClickCountSaleWindow::DisplayRewardData() {
    if (clickCountIcon_) {
        // An offer without extra clicks shows no click icon.
        clickCountIcon_->gameObject().SetActive(clickCount_.has_value());
        if (clickCount_)
            clickCountIcon_->Init(*clickCount_);
    }
    if (rewardIconPref_ && rewardBack_) {
        const int c = static_cast<int>(rdList_.size());
        for (int i = 0; i < c; ++i) {
            engine::GameObject* icon = engine::Instantiate(*rewardIconPref_, rewardBack_);
            const auto* ui = icon->GetComponent<engine::UiElement>();
            const float w = ui ? ui->size.x : 0.0f;
            // Centres the row of icons on the parent with gaps of 20. With width 100 and three
            // icons, the step is 120 and x is -120, 0 and 120.
            const float x = (w + 20) * static_cast<float>(i) - (w + 20) * static_cast<float>(c - 1) / 2;
            icon->transform().SetLocalPosition({x, 0, icon->transform().localPosition().z});
            icon->transform().SetLocalScale(engine::Vector3::One());
            ShowReward(*icon, rdList_[static_cast<std::size_t>(i)]);
            // Kept even when the icon could not show its reward, so that ClearSaleItem removes it
            // as well.
            curSaleItemList_.push_back(icon);
        }
    }
    if (priceText_)
        priceText_->SetText(TextFormat::Format("{0}", priceSum_));
}

void ClickCountSaleWindow::ClearSaleItem() {
    // The icons were instantiated by this window, so it destroys them before dropping the
    // pointers.
    for (engine::GameObject* icon : curSaleItemList_)
        icon->Destroy();
    curSaleItemList_.clear();
    rdList_.clear();
    clickCount_.reset();
    priceSum_ = 0;
}

void ClickCountSaleWindow::Report(bool sold, int addClickCount) {
    if (mainBoard_)
        mainBoard_->ClickCountSaleResult(sold, addClickCount);
}

void ClickCountSaleWindow::OnBuyButtonClick() {
    // A click that arrives after the window has closed must not charge or report again.
    if (!IsActive())
        return;
    GameManager* gm = GameManager::Instance();
    {
        SaveTransaction together;  // the price and the goods are kept together or not at all
        if (gm && gm->DecMoney(BuyType::Buy_Gold, priceSum_)) {
            // Runs inside the transaction's scope, so the goods are added before it ends.
            BuySuccess();
            return;
        }
    }
    // Not enough gold: the window says so and stays, with the shop and a video to get more; the
    // player buys then, or closes it.
    if (noGold_) {
        // Nothing is reported or cleared here: the offer stays open at the same price, and the
        // board gets its answer from a later purchase or close.
        noGold_->SetActive(true);
        return;
    }
    // With no panel to explain the lack of gold, the attempt counts as a refusal.
    Report(false, 0);
    CloseWindow();
}

void ClickCountSaleWindow::BuySuccess() {
    GameManager* gm = GameManager::Instance();
    // The goods must be handed out before CloseWindow, which empties this list.
    for (const RewardData& rd : rdList_) {
        switch (rd.goodsType_) {
        case GoodsType::GT_Item:
            // Into the bar, so the units can be used at once.
            itemManager_->AddItem(ItemData{static_cast<ItemID>(rd.idValue_), rd.count_});
            break;
        case GoodsType::GT_Utility:
            // Clicks are never added as goods here; they are passed to the board below.
            if (rd.idValue_ != static_cast<int>(UtilityID::Utility_ID_ClickCount) && gm)
                gm->AddGoods(rd.goodsType_, rd.idValue_, rd.count_);
            break;
        case GoodsType::GT_Money:
            if (gm)
                gm->AddGoods(rd.goodsType_, rd.idValue_, rd.count_);
            break;
        default: break;
        }
    }
    // An offer without a click row buys no clicks.
    const int clicks = clickCount_ ? clickCount_->count_ : 0;
    Report(true, clicks);
    CloseWindow();
}

void ClickCountSaleWindow::OnCloseButtonClick() {
    if (!IsActive())
        return;
    // The board is told of the refusal here, since CloseWindow itself reports nothing.
    Report(false, 0);
    CloseWindow();
}

void ClickCountSaleWindow::CloseWindow() {
    if (noGold_)
        noGold_->SetActive(false);
    ClearSaleItem();
    WindowShowHide(false);
}

void ClickCountSaleWindow::WindowShowHide(bool show) { Panel()->SetActive(show); }

bool ClickCountSaleWindow::IsActive() const { return Panel()->activeSelf(); }
