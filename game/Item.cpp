/*
 * Pays for uses from the owned count, or from gold once none is left, and keeps the stage's
 * tallies. Each purchase advances the price row that UpdateButton weighs against the player's
 * gold.
 */
#include "game/Item.h"

#include "game/GameManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"

const StageShopData* Item::NextPurchase() const {
    return GameManager::Instance()->StageShop().GetShopDataByGoodsInfo(GoodsType::GT_Item, static_cast<int>(ID()),
                                                                       buyCount_);
}

bool Item::UseItem(Cell*, int count) {
    // The two payments never mix: asking for 3 with 2 owned fails in DelCount, while with none
    // owned a single purchase is made whatever `count` says.
    if (Count() <= 0)
        return UseItemByGold();
    return DelCount(count, true);
}

bool Item::UseItemByGold() {
    const StageShopData* row = NextPurchase();
    if (!row)
        return false;
    PlayerInfo& player = GameManager::Instance()->Player();
    if (player.Gold() < row->goldPrice_)
        return false;
    // Nothing changes before both checks pass, so a refused purchase leaves gold and tallies
    // intact.
    player.AddGold(-row->goldPrice_);
    ++buyCount_;
    ++useCount_;
    useGold_ += row->goldPrice_;
    return true;
}

void Item::UpdateButton() {
    if (Count() <= 0) {
        const StageShopData* row = NextPurchase();
        if (!row || GameManager::Instance()->Player().Gold() < row->goldPrice_)
            state_ = ItemButtonState::ITS_Disable;
    }
    BaseItem::UpdateButton();
}

int Item::AddCount(int c, bool accoumulate) {
    if (accoumulate)
        addCount_ += c;
    SetCount(Count() + c);
    // Lifted before UpdateButton, whose own check here only disables; it can do so again if the
    // count is still zero.
    if (state_ == ItemButtonState::ITS_Disable)
        state_ = ItemButtonState::ITS_Normal;
    UpdateButton();
    return Count();
}

bool Item::DelCount(int c, bool accoumulate) {
    if (Count() < c)
        return false;
    if (accoumulate)
        useCount_ += c;
    SetCount(Count() - c);
    UpdateButton();
    uiCanvas_->ItemUseLog(ID());
    return true;
}

void Item::FinishUse() {
    uiCanvas_->ItemManager()->CancelSelectedItem(ID());
    OnReleaseButton();
}
