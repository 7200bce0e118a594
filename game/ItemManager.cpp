/*
 * Builds stage items by cloning one registered prototype per item id, then binds each clone to a
 * player's item record and to the canvas. Init must run before InitItems or AddItem, because an
 * empty prototype table lets no item be made. Callers get raw pointers to objects the list owns,
 * so those pointers end when InitItems clears it.
 */
#include "game/ItemManager.h"

#include "game/GameManager.h"
#include "stage/CheckItem.h"
#include "stage/ExplodeItem.h"
#include "stage/HLineOpener.h"
#include "stage/MineScopeItem.h"
#include "stage/OpenerInNineCellsItem.h"

void ItemManager::Init(GameStageCanvas* canvas) {
    canvas_ = canvas;
    itemTypeDic_.clear();
    itemTypeDic_[ItemID::Item_ID_Check] = std::make_unique<CheckItem>();
    itemTypeDic_[ItemID::Item_ID_Explode] = std::make_unique<ExplodeItem>();
    itemTypeDic_[ItemID::Item_ID_Minescope] = std::make_unique<MineScopeItem>();
    itemTypeDic_[ItemID::Item_ID_HLineOpener] = std::make_unique<HLineOpener>();
    itemTypeDic_[ItemID::Item_ID_OpenerInNineCells] = std::make_unique<OpenerInNineCellsItem>();
}

void ItemManager::InitItems(std::deque<ItemData>& iList) {
    itemList_.clear();
    for (ItemData& item : iList)
        CreateAddItem(item);
}

BaseItem* ItemManager::GetItem(int idx) const {
    if (idx < 0 || idx >= Count())
        return nullptr;
    return itemList_[static_cast<std::size_t>(idx)].get();
}

BaseItem* ItemManager::GetItem(ItemID itemId) const {
    for (const auto& item : itemList_)
        if (item->ID() == itemId)
            return item.get();
    return nullptr;
}

BaseItem* ItemManager::AddItem(ItemData pi) {
    if (BaseItem* live = GetItem(pi.itemId_)) {
        live->AddCount(pi.count_, true);
        return live;
    }
    // The record comes from the game manager because pi is a local copy that ends with this call,
    // and a live item must not point to it.
    ItemData* owned = GameManager::Instance()->AddItemCount(pi.itemId_, pi.count_);
    return owned ? CreateAddItem(*owned) : nullptr;
}

std::unique_ptr<BaseItem> ItemManager::CreateItem(ItemID itemId) const {
    auto kind = itemTypeDic_.find(itemId);
    return kind == itemTypeDic_.end() ? nullptr : kind->second->Clone();
}

BaseItem* ItemManager::CreateAddItem(ItemData& item) {
    std::unique_ptr<BaseItem> created = CreateItem(item.itemId_);
    if (!created)
        return nullptr;
    // The item gets the record's address, so the record must stay in place while the item lives. A
    // deque keeps such addresses valid when elements are added at either end.
    created->Init(&item, canvas_);
    itemList_.push_back(std::move(created));
    return itemList_.back().get();
}
