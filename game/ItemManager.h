// The stage's live items over the player's owned records: one item object per owned kind, made
// from a prototype of its kind, each holding its record so that uses and gains change it at once.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "stage/BaseItem.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"

class GameStageCanvas;

class ItemManager {
public:
    // Keeps the canvas and registers the five kinds.
    void Init(GameStageCanvas* canvas);
    // A live item for each record whose id has a kind, in the list's order.
    void InitItems(std::deque<ItemData>& iList);

    int Count() const { return static_cast<int>(itemList_.size()); }
    // Null when idx is not below Count().
    BaseItem* GetItem(int idx) const;
    BaseItem* GetItem(ItemID itemId) const;
    // Gains pi.count_ units during the stage: the live item of that id gains them (a skill ignores
    // them), else the player is granted the item and a live item is made for the record. Null when
    // no live item came of it.
    BaseItem* AddItem(ItemData pi);
    // Null for an id without a kind.
    std::unique_ptr<BaseItem> CreateItem(ItemID itemId) const;
    BaseItem* CreateAddItem(ItemData& item);

private:
    GameStageCanvas* canvas_ = nullptr;
    std::map<ItemID, std::unique_ptr<BaseItem>> itemTypeDic_;
    std::vector<std::unique_ptr<BaseItem>> itemList_;  // in creation order
};
