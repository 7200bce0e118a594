/*
 * Bounds-checked lookup into one stage's start cells; the pointer refers into the vector, so a
 * later AddCellData may invalidate it.
 */
#include "tables/StageInitCells.h"

const InitCellData* StageInitCells::GetInitCellDataByIndex(int index) const {
    return (index >= 0 && index < Count()) ? &initCellList_[index] : nullptr;
}
