// The switch: a free skill that, on its button's release, opens every marked cell at once.
#pragma once
#include "stage/BaseItem.h"

class ExplodeItem : public BaseItem {
public:
    bool OnButtonUp() override;
    bool UseItem(Cell* cell, int count) override;
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<ExplodeItem>(); }
};
