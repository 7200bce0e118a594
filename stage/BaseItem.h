// The root of the stage's items: what the click gate and the item bar call on an item.
#pragma once
#include "tables/GameTypes.h"
#include "tables/ItemData.h"

class Cell;
class GameStageCanvas;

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
    virtual bool OnButtonUp();
    virtual void OnReleaseButton();
    virtual void UpdateButton();
    virtual int AddCount(int c, bool accoumulate);
    virtual bool DelCount(int c, bool accoumulate);

    ItemID ID() const { return itemData_ ? itemData_->itemId_ : ItemID::Item_ID_None; }
    int Count() const { return itemData_ ? itemData_->count_ : 0; }
    void SetCount(int c) {
        if (itemData_)
            itemData_->count_ = c;
    }
    ItemButtonState State() const { return state_; }
    void SetState(ItemButtonState s) { state_ = s; }
    bool IsSkill() const { return isSkill_; }

protected:
    GameStageCanvas* uiCanvas_ = nullptr;
    ItemData* itemData_ = nullptr;  // the player's record, shared with the inventory
    ItemButtonState state_ = ItemButtonState::ITS_Normal;
    bool isSkill_ = true;
};
