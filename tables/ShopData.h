// One goods row of the shop: what a purchase gives and what it costs.
#pragma once
#include <string>

#include "tables/GameTypes.h"

struct ShopData {
    int goodsId = 0;
    GoodsType type = GoodsType::GT_None;
    int idValue = 0;
    std::string name_;  // shown on the goods button
    int count = 0;      // units one purchase gives
    int iconId = 0;
    MoneyID moneyId = MoneyID::Money_ID_None;  // only gold can be paid
    int price = 0;
};
