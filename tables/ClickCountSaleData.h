// One row of the extra-clicks offer shown when a stage runs out of moves.
#pragma once
#include "tables/GameTypes.h"

struct ClickCountSaleData {
    int buyTime_ = 0;  // earlier click purchases in the stage from which on the row is offered
    GoodsType goodsType_ = GoodsType::GT_None;
    int idValue_ = 0;
    int count_ = 0;
    int price_ = 0;  // gold
};
