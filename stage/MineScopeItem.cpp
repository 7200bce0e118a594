/*
 * Spends the item and marks a gem or mine through FlagCheck; OnClickCell returns false on an empty
 * cell although the item was used.
 */
#include "stage/MineScopeItem.h"

#include "board/Cell.h"

bool MineScopeItem::OnClickCell(Cell* cell) {
    if (!cell || !UseItem(cell, 1))
        return false;
    return cell->IsGem() || cell->IsMine();
}

bool MineScopeItem::UseItem(Cell* cell, int count) {
    if (!Item::UseItem(cell, count))
        return false;
    if (cell->IsGem() || cell->IsMine())
        cell->FlagCheck(ItemID::Item_ID_Minescope);
    FinishUse();
    return true;
}
