// One owned item kind and how many of it; the stage's live items share these records.
#pragma once
#include "tables/GameTypes.h"

struct ItemData {
    ItemID itemId_ = ItemID::Item_ID_None;
    int count_ = 0;
    bool operator==(const ItemData&) const = default;
};
