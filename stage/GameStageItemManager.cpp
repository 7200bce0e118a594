/*
 * Keeps one button per item held by itemManager_. Init and AddItem both pass through
 * AddItemButton, which refreshes a button already on the bar or makes one and places it by id. The
 * selection is a bare pointer to one of those items, moved by OnItemButtonClick and cleared by
 * CancelSelectedItem. UpdateItemUI gathers the caution from the buttons and hands it to the gold
 * display.
 */
#include "stage/GameStageItemManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "stage/BaseItem.h"
#include "stage/GameStageGold.h"
#include "stage/StageItemButton.h"
#include "util/LogWrapper.h"

void GameStageItemManager::Init(GameStageCanvas* canvas) {
    uiCanvas_ = canvas;
    itemManager_.Init(canvas);
    itemManager_.InitItems(GameManager::Instance()->PlayerItemList());
    for (int i = 0; i < itemManager_.Count(); ++i)
        AddItemButton(itemManager_.GetItem(i));
}

// True means item is now the selected one. A previous selection is released before the pointer
// moves, so at most one item is held as selected.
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

// Drops the selection without calling OnReleaseButton. An id other than the selected one is logged
// and leaves the selection alone.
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

void GameStageItemManager::AddItem(ItemData pi) {
    if (BaseItem* item = itemManager_.AddItem(pi))
        AddItemButton(item);
    // Runs even when no item came back and no button was touched.
    GameManager::Instance()->SaveItemList();
}

void GameStageItemManager::AddItemButton(BaseItem* item) {
    assert(itemButtonPref_ && "the item bar needs its button template");
    if (StageItemButton* held = GetItemButton(item->ID())) {
        held->UpdateButton();
        return;
    }
    engine::GameObject* go = engine::Instantiate(*itemButtonPref_, &gameObject());
    go->SetName("Item" + std::to_string(static_cast<int>(item->ID())));
    go->transform().SetLocalScale(engine::Vector3::One());
    auto* button = go->GetComponent<StageItemButton>();
    assert(button && "the item button template carries a StageItemButton");
    button->Init(item);
    item->SetButton(button);
    // The first button with a larger id marks the place: with ids 1, 3 and 5 on the bar, id 4 goes
    // in at index 2. When none is larger, the index equals the size and the button is appended.
    const auto after = std::find_if(itemButtonList_.begin(), itemButtonList_.end(),
                                    [&](const StageItemButton* b) { return b->ID() > item->ID(); });
    InsertItemList(button, static_cast<int>(after - itemButtonList_.begin()));
}

StageItemButton* GameStageItemManager::GetItemButton(ItemID id) const {
    for (StageItemButton* b : itemButtonList_)
        if (b->ID() == id)
            return b;
    return nullptr;
}

bool GameStageItemManager::GetItemIconRect(ItemID id, IconRect& rect) const {
    const StageItemButton* button = GetItemButton(id);
    if (!button)
        return false;
    const engine::Button* hit = button->GetComponent<engine::Button>();
    assert(hit && "an item button carries the Button the pointer hits");
    const engine::Vector3 bar = transform().localPosition();
    const engine::Vector3 at = button->transform().localPosition();
    // The button's position is relative to the bar, so adding the bar's own gives a point on the
    // bar's parent. A bar at x 10 and a button at x 160 give 170.
    rect = {bar.x + at.x, bar.y + at.y, hit->size.x, hit->size.y};
    return true;
}

// idx must lie in 0 to the list's size. Every button is laid out again because those after idx
// have moved one step right.
void GameStageItemManager::InsertItemList(StageItemButton* button, int idx) {
    itemButtonList_.insert(itemButtonList_.begin() + idx, button);
    for (std::size_t i = 0; i < itemButtonList_.size(); ++i)
        itemButtonList_[i]->transform().SetLocalPosition({static_cast<float>(i) * iconXdistance_, 0, 0});
}

void GameStageItemManager::UpdateItemUI() {
    bool caution = false;
    // The |= has no short circuit, so each button is refreshed even after one has reported a
    // caution.
    for (StageItemButton* b : itemButtonList_)
        caution |= b->UpdateButton();
    if (stageGold_)
        stageGold_->Show(GameManager::Instance()->Player().Gold(), caution);
}
