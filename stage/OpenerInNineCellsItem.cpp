/*
 * A click becomes a use with count 1; the canvas is called only after Item::UseItem accepts, and
 * FinishUse comes last.
 */
#include "stage/OpenerInNineCellsItem.h"

#include "stage/GameStageCanvas.h"

bool OpenerInNineCellsItem::OnClickCell(Cell* cell) { return cell && UseItem(cell, 1); }

bool OpenerInNineCellsItem::UseItem(Cell* cell, int count) {
    if (!Item::UseItem(cell, count))
        return false;
    uiCanvas_->SafeOpenCellOfNineCells(cell);
    FinishUse();
    return true;
}
