// The row opener: safely opens the whole row of the cell it is aimed at.
#pragma once
#include "game/Item.h"

class HLineOpener : public Item {
public:
    bool OnClickCell(Cell* cell) override;
    bool UseItem(Cell* cell, int count) override;
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<HLineOpener>(); }
};
