// The root of the stage's items: selection through the item bar, what a cell click aimed with the
// item does, and its button's state. The player's record is shared, not copied.
#pragma once
#include <memory>

#include "tables/GameTypes.h"
#include "tables/ItemData.h"

class Cell;
class GameStageCanvas;
class StageItemButton;

enum class ItemButtonState : int { ITS_Normal = 0, ITS_Active = 1, ITS_Disable = 2, ITS_MaxCount = 3 };

class BaseItem {
public:
    virtual ~BaseItem() = default;

    // Keeps both; only the check flag and the switch are skills.
    virtual void Init(ItemData* item, GameStageCanvas* canvas);
    virtual bool UseItem(Cell* cell, int count);
    // True when the item took the click (the cell then does not open as an ordinary click).
    virtual bool OnClickCell(Cell* cell);
    virtual bool OnButtonDown();
    // The release of the item's button: selects it (or deselects it when it was selected).
    virtual bool OnButtonUp();
    virtual void OnReleaseButton();
    virtual void UpdateButton();
    virtual int AddCount(int c, bool accoumulate);
    virtual bool DelCount(int c, bool accoumulate);
    // A fresh item of the same kind, for the inventory's prototypes.
    virtual std::unique_ptr<BaseItem> Clone() const = 0;

    // The tutorial lets this item be selected now.
    bool CheckTutorial() const;

    ItemID ID() const { return itemData_ ? itemData_->itemId_ : ItemID::Item_ID_None; }
    int Count() const { return itemData_ ? itemData_->count_ : 0; }
    void SetCount(int c) { itemData_->count_ = c; }
    ItemButtonState State() const { return state_; }
    void SetState(ItemButtonState s) { state_ = s; }
    bool IsSkill() const { return isSkill_; }
    StageItemButton* Button() const { return buttonItem_; }
    void SetButton(StageItemButton* button) { buttonItem_ = button; }

protected:
    GameStageCanvas* uiCanvas_ = nullptr;
    ItemData* itemData_ = nullptr;  // the player's record, shared with the inventory
    StageItemButton* buttonItem_ = nullptr;
    ItemButtonState state_ = ItemButtonState::ITS_Normal;
    bool isSkill_ = true;
};
