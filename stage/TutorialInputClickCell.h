// A click on cell (x, y), with the selected item or Item_ID_None.
#pragma once
#include "stage/TutorialInput.h"
#include "tables/GameTypes.h"

class TutorialInputClickCell : public TutorialInput {
public:
    TutorialInputClickCell(int x, int y, ItemID itemId)
        : TutorialInput(TutorialInputType::TIT_CellClick), x_(x), y_(y), itemId_(itemId) {}

    int x_;
    int y_;
    ItemID itemId_;
};
