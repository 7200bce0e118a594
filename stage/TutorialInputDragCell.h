// A long press on cell (x, y).
#pragma once
#include "stage/TutorialInput.h"

class TutorialInputDragCell : public TutorialInput {
public:
    TutorialInputDragCell(int x, int y) : TutorialInput(TutorialInputType::TIT_CellDrag), x_(x), y_(y) {}

    int x_;
    int y_;
};
