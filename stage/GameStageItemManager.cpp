#include "stage/GameStageItemManager.h"

#include "game/GameManager.h"
#include "stage/BaseItem.h"
#include "stage/GameStageGold.h"
#include "util/LogWrapper.h"

bool GameStageItemManager::OnItemButtonClick(BaseItem* item) {
    if (!item)
        return false;
    if (selectedItem_ == item) {
        item->OnReleaseButton();
        selectedItem_ = nullptr;
        return false;
    }
    if (selectedItem_)
        selectedItem_->OnReleaseButton();
    selectedItem_ = item;
    return true;
}

void GameStageItemManager::CancelSelectedItem(ItemID id) {
    if (!selectedItem_)
        return;
    if (selectedItem_->ID() != id) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "CancelSelectedItem() selectedItem id: {0}, argItem id: {1}",
                                    selectedItem_->ID(), id);
        return;
    }
    selectedItem_ = nullptr;
}

bool GameStageItemManager::HasItem(ItemID id) const {
    const GameManager* gm = GameManager::Instance();
    if (!gm)
        return false;
    for (const ItemData& item : gm->PlayerItemList())
        if (item.itemId_ == id)
            return true;
    return false;
}

void GameStageItemManager::UpdateItemUI() {
    if (!gold_)
        return;
    if (GameManager* gm = GameManager::Instance())
        gold_->Show(gm->Player().Gold(), false);
}

void GameStageItemManager::AddItem(ItemData pi) {
    if (GameManager* gm = GameManager::Instance())
        gm->AddItemCount(pi.itemId_, pi.count_);
}
