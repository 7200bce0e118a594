#include "tables/ItemDropData.h"

const RewardData* ItemDropData::GetItem(bool checkMaxCount) {
    if (ratioSum_ == 0)
        return nullptr;
    if (checkMaxCount && curDropCount_ >= maxDropCount_)
        return nullptr;
    ++curDropCount_;
    const int r = rand_->Next(ratioSum_);
    long long sum = 0;  // five weights of any size cannot overflow it
    for (const DropItem& drop : dropList_) {
        sum += drop.ratio;
        if (r < sum)
            return &drop.reward_;
    }
    return nullptr;  // the rest of ratioSum_ is the chance of no drop
}
