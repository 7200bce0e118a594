// The selection of an item on the item bar.
#pragma once
#include "stage/TutorialInput.h"
#include "tables/GameTypes.h"

class TutorialInputUseItem : public TutorialInput {
public:
    explicit TutorialInputUseItem(ItemID itemId) : TutorialInput(TutorialInputType::TIT_UseItem), itemId_(itemId) {}

    ItemID itemId_;
};
