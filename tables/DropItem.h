// One possible drop of a drop record and its weight in the weighted pick.
#pragma once
#include "tables/RewardData.h"

struct DropItem {
    RewardData reward_;
    int ratio = 0;
};
