/*
 * Times a press on a cell against the engine's tick count and yields the cell once when the hold
 * is long enough.
 */
#include "stage/DragHandler.h"

#include "board/Cell.h"
#include "engine/core/Time.h"

void DragHandler::Clear() {
    startTick_ = 0;
    dragEnd_ = false;
    clickedCell_.Reset();
}

void DragHandler::ResetInfo(Cell* cell) {
    startTick_ = engine::Time::TickCount();
    dragEnd_ = false;
    clickedCell_ = cell;
}

Cell* DragHandler::CheckDragTick() {
    Cell* cell = clickedCell_.Get();
    // Null also when the held cell has been destroyed, since the reference is weak.
    if (!cell || dragEnd_)
        return nullptr;
    if (engine::Time::TickCount() - startTick_ < dragTick_)
        return nullptr;
    // Set before returning, so later polls of the same press yield nothing.
    dragEnd_ = true;
    return cell;
}
