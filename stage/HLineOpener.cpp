/*
 * Opens a row only after the base class has accepted the use, then finishes the use.
 */
#include "stage/HLineOpener.h"

#include "stage/GameStageCanvas.h"

bool HLineOpener::OnClickCell(Cell* cell) { return cell && UseItem(cell, 1); }

bool HLineOpener::UseItem(Cell* cell, int count) {
    if (!Item::UseItem(cell, count))
        return false;
    uiCanvas_->SafeOpenHorizontalCellsByItem(cell);
    FinishUse();
    return true;
}
