// What takes goods bought in the shop while it is on screen: the stage puts items into its bar and
// clicks into its count, which the profile alone cannot hold.
#pragma once
#include "tables/GameTypes.h"

class IGoodsReceiver {
public:
    virtual ~IGoodsReceiver() = default;
    virtual bool CanReceiveGoods(GoodsType gt, int idValue) const = 0;
    virtual void ReceiveGoods(GoodsType gt, int idValue, int count) = 0;
};
