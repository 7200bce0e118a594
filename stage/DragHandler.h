// The press tracker of the stage screen: which cell is held since when, and whether the hold has
// already become a long press.
#pragma once
#include <cstdint>

#include "engine/core/WeakRef.h"

class Cell;

class DragHandler {
public:
    explicit DragHandler(int dragTick = 500) : dragTick_(dragTick) {}

    void Clear();
    // A press on cell starts now.
    void ResetInfo(Cell* cell);
    // The cell, once, when the press has lasted at least dragTick_ ms; null otherwise.
    Cell* CheckDragTick();

    Cell* currentCell() const { return clickedCell_.Get(); }
    bool DragEnd() const { return dragEnd_; }
    int DragTick() const { return dragTick_; }
    std::int64_t StartTick() const { return startTick_; }

private:
    int dragTick_;                 // ms: a press this long is a long press
    std::int64_t startTick_ = 0;   // engine tick count when the press began
    bool dragEnd_ = false;         // the press has turned into a long press
    engine::WeakRef<Cell> clickedCell_;  // cells go when cleared
};
