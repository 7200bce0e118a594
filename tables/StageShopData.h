// The gold price of one purchase of an item inside a stage.
#pragma once
#include "tables/GameTypes.h"

struct StageShopData {
    int goodsId_ = 0;
    GoodsType type_ = GoodsType::GT_None;
    int idValue_ = 0;
    int goldPrice_ = 0;
    int buyTime_ = 0;  // which purchase within the stage: 0 for the first
};
