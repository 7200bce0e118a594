// The mine scope: shows what lies under a closed gem or mine, which stays closed; aimed at an empty
// cell it is spent and the cell opens as an ordinary click.
#pragma once
#include "game/Item.h"

class MineScopeItem : public Item {
public:
    bool OnClickCell(Cell* cell) override;
    bool UseItem(Cell* cell, int count) override;
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<MineScopeItem>(); }
};
