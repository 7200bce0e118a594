// The 3x3 opener: safely opens the block of nine cells around the cell it is aimed at.
#pragma once
#include "game/Item.h"

class OpenerInNineCellsItem : public Item {
public:
    bool OnClickCell(Cell* cell) override;
    bool UseItem(Cell* cell, int count) override;
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<OpenerInNineCellsItem>(); }
};
