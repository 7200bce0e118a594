#include "stage/BaseItem.h"

void BaseItem::Init(ItemData* item, GameStageCanvas* canvas) {
    itemData_ = item;
    uiCanvas_ = canvas;
    const ItemID id = ID();
    isSkill_ = id == ItemID::Item_ID_Check || id == ItemID::Item_ID_Explode;
}

bool BaseItem::UseItem(Cell*, int) { return true; }
bool BaseItem::OnClickCell(Cell* cell) { return cell != nullptr; }
bool BaseItem::OnButtonDown() { return false; }
// Selection through the item bar comes with its buttons.
bool BaseItem::OnButtonUp() { return false; }

void BaseItem::OnReleaseButton() {
    if (state_ != ItemButtonState::ITS_Disable)
        state_ = ItemButtonState::ITS_Normal;
    UpdateButton();
}

void BaseItem::UpdateButton() {}
int BaseItem::AddCount(int, bool) { return 0; }
bool BaseItem::DelCount(int, bool) { return true; }
