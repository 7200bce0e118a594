// The check flag: a free skill that marks or unmarks the closed cell it is aimed at, and stays
// selected for the next cell.
#pragma once
#include "stage/BaseItem.h"

class CheckItem : public BaseItem {
public:
    bool UseItem(Cell* cell, int count) override;
    // The click never opens the cell.
    bool OnClickCell(Cell* cell) override;
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<CheckItem>(); }
};
