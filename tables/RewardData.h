// One goods entry of a reward, a drop or a price: a goods type, an id within that type and a count.
#pragma once
#include "tables/GameTypes.h"

struct RewardData {
    GoodsType goodsType_ = GoodsType::GT_None;
    int idValue_ = 0;  // an ItemID, UtilityID or MoneyID value, as goodsType_ says
    int count_ = 0;
    bool operator==(const RewardData&) const = default;
};
