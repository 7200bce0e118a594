/*
 * Gives stage items their default selection behaviour: a button release must pass the board, the
 * tutorial and the item manager before the item turns active. Init must run first, since those
 * checks use the canvas without a null test.
 */
#include "stage/BaseItem.h"

#include "board/MainBoard.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialInputUseItem.h"
#include "stage/TutorialUiManager.h"

void BaseItem::Init(ItemData* item, GameStageCanvas* canvas) {
    itemData_ = item;
    uiCanvas_ = canvas;
    const ItemID id = ID();
    // Without a record ID() gives Item_ID_None, so the item is no skill.
    isSkill_ = id == ItemID::Item_ID_Check || id == ItemID::Item_ID_Explode;
}

bool BaseItem::UseItem(Cell*, int) { return true; }
bool BaseItem::OnClickCell(Cell* cell) { return cell != nullptr; }
bool BaseItem::OnButtonDown() { return false; }

bool BaseItem::CheckTutorial() const {
    TutorialUiManager* tutorial = uiCanvas_->TutorialUi();
    return !tutorial || tutorial->InputEvent(TutorialInputUseItem(ID()));
}

bool BaseItem::OnButtonUp() {
    const MainBoard* board = uiCanvas_->mainBoard();
    if (!board || board->State() != StageState::InputWait)
        return false;
    // Asked only while the board waits for input, so a release at another time sends the tutorial
    // no event.
    if (!CheckTutorial())
        return false;
    if (!uiCanvas_->ItemManager()->OnItemButtonClick(this))
        return false;
    state_ = ItemButtonState::ITS_Active;
    UpdateButton();
    return true;
}

void BaseItem::OnReleaseButton() {
    // A disabled item stays disabled.
    if (state_ != ItemButtonState::ITS_Disable)
        state_ = ItemButtonState::ITS_Normal;
    UpdateButton();
}

void BaseItem::UpdateButton() {
    if (buttonItem_)
        buttonItem_->UpdateButton();
}

int BaseItem::AddCount(int, bool) { return 0; }
bool BaseItem::DelCount(int, bool) { return true; }
