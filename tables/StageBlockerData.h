// The monsters of one stage.
#pragma once
#include <vector>

#include "tables/BlockerSpawnData.h"

struct StageBlockerData {
    static constexpr int columnCount_ = 5;  // entry column groups the loader reads

    int stage_ = 0;
    std::vector<BlockerSpawnData> blockerSpawnList_;  // up to columnCount_, column order
};
