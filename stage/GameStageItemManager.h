// The item bar of the stage screen: one button per owned item in ascending id, the selection of
// an item, units arriving during the stage, and the gold beside the bar.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/ItemManager.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"

class BaseItem;
class GameStageCanvas;
class GameStageGold;
class StageItemButton;

class GameStageItemManager : public engine::Component {
public:
    // Scene wiring.
    void SetGold(GameStageGold* gold) { stageGold_ = gold; }
    void SetButtonTemplate(const engine::Template* tpl, float xDistance) {
        itemButtonPref_ = tpl;
        iconXdistance_ = xDistance;
    }

    // Builds the bar from the player's items; once per stage screen.
    void Init(GameStageCanvas* canvas);
    GameStageCanvas* UiCanvas() const { return uiCanvas_; }

    // The selected item, or null.
    BaseItem* SelectedItem() const { return selectedItem_; }
    // Selects item, or deselects it when it is the selected one (false then).
    bool OnItemButtonClick(BaseItem* item);
    void CancelSelectedItem(ItemID id);

    // Units gained during the stage (drops, the sale window): the item's button gains them, or a
    // new button comes in at its place; the player's item list is saved at once.
    void AddItem(ItemData pi);
    void AddItemButton(BaseItem* item);
    StageItemButton* GetItemButton(ItemID id) const;
    // A button's rectangle: its centre on the bar's parent and its size, in canvas units.
    struct IconRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    // Where the item's button sits, for the tutorial's highlight; false when the bar has none.
    bool GetItemIconRect(ItemID id, IconRect& rect) const;
    void InsertItemList(StageItemButton* button, int idx);
    // Refreshes every button and the gold, whose caution shows while an item falls back to gold.
    void UpdateItemUI();
    // The stage's item of that id, or null.
    BaseItem* GetItem(ItemID itemId) const { return itemManager_.GetItem(itemId); }
    const std::vector<StageItemButton*>& Buttons() const { return itemButtonList_; }

private:
    const engine::Template* itemButtonPref_ = nullptr;
    float iconXdistance_ = 0;
    GameStageGold* stageGold_ = nullptr;
    GameStageCanvas* uiCanvas_ = nullptr;
    ItemManager itemManager_;
    std::vector<StageItemButton*> itemButtonList_;  // ascending item id; children of the bar
    BaseItem* selectedItem_ = nullptr;              // owned by itemManager_
};
