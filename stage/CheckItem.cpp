/*
 * Passes the clicked cell to its FlagCheck and reports the click as handled even when no flag
 * changed.
 */
#include "stage/CheckItem.h"

#include "board/Cell.h"

bool CheckItem::UseItem(Cell* cell, int) { return cell && cell->FlagCheck(ItemID::Item_ID_Check); }

bool CheckItem::OnClickCell(Cell* cell) {
    UseItem(cell, 1);
    return true;
}
