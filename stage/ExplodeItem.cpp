/*
 * Ignores cell and count: a release that BaseItem accepts goes through the canvas to the board,
 * then the selection is cancelled.
 */
#include "stage/ExplodeItem.h"

#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"

bool ExplodeItem::OnButtonUp() {
    if (!BaseItem::OnButtonUp())
        return false;
    UseItem(nullptr, 1);
    return true;
}

bool ExplodeItem::UseItem(Cell*, int) {
    uiCanvas_->OpenCheckCells();
    uiCanvas_->ItemManager()->CancelSelectedItem(ItemID::Item_ID_Explode);
    OnReleaseButton();
    return true;
}
