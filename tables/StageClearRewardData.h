// What clearing a stage pays: entry 0 for the first star, 1 for the second, 2 for the third.
#pragma once
#include <vector>

#include "tables/RewardData.h"

struct StageClearRewardData {
    int rewardId_ = 0;
    std::vector<RewardData> rewardDataList_;  // up to three, empty slots closed up
};
