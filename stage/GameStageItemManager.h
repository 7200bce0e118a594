// The item bar of the stage screen. Until the bar's buttons arrive it selects nothing and answers
// from the player's item list.
#pragma once
#include "engine/core/Component.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"

class BaseItem;
class GameStageCanvas;
class GameStageGold;

class GameStageItemManager : public engine::Component {
public:
    void SetGold(GameStageGold* gold) { gold_ = gold; }

    void Init(GameStageCanvas* canvas) { uiCanvas_ = canvas; }
    GameStageCanvas* UiCanvas() const { return uiCanvas_; }

    // The selected item, or null.
    BaseItem* SelectedItem() const { return selectedItem_; }
    bool OnItemButtonClick(BaseItem* item);
    void CancelSelectedItem(ItemID id);
    // The player owns an item of that id (a record in the player's item list).
    bool HasItem(ItemID id) const;
    // Refreshes the gold display.
    void UpdateItemUI();
    // Units gained during the stage (drops, the sale window) go to the player's records.
    void AddItem(ItemData pi);

private:
    GameStageCanvas* uiCanvas_ = nullptr;
    GameStageGold* gold_ = nullptr;
    BaseItem* selectedItem_ = nullptr;  // owned by the stage's items
};
