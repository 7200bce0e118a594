// One drop record: the chance, the per-stage limit and the weighted candidates of a stage's drops.
#pragma once
#include <vector>

#include "engine/core/Random.h"
#include "tables/DropItem.h"

// Read-only after loading except the drop counter, which the stage resets and GetItem advances.
class ItemDropData {
public:
    ItemDropData(int itemDropId, int dropPct, int maxDropCount, int ratioSum, std::vector<DropItem> dropList,
                 engine::Random& rand)
        : itemDropId_(itemDropId), dropPct_(dropPct), maxDropCount_(maxDropCount), ratioSum_(ratioSum),
          dropList_(std::move(dropList)), rand_(&rand) {}
    // A loaded record for one game: its counter at 0, drawing from that game's `rand`.
    ItemDropData(const ItemDropData& loaded, engine::Random& rand) : ItemDropData(loaded) {
        curDropCount_ = 0;
        rand_ = &rand;
    }

    int ItemDropId() const { return itemDropId_; }
    int DropPct() const { return dropPct_; }
    int MaxDropCount() const { return maxDropCount_; }
    int CurDropCount() const { return curDropCount_; }
    int RatioSum() const { return ratioSum_; }
    const std::vector<DropItem>& DropList() const { return dropList_; }

    void ResetDropCount() { curDropCount_ = 0; }
    // A weighted pick out of RatioSum; every pick counts, also one that finds nothing. None when
    // RatioSum is 0, the limit is reached (if checked), or the draw falls past the weights.
    const RewardData* GetItem(bool checkMaxCount);

private:
    int itemDropId_;
    int dropPct_;
    int maxDropCount_;
    int curDropCount_ = 0;
    int ratioSum_;  // from the table, not the sum of the weights: the rest is "no drop"
    std::vector<DropItem> dropList_;
    engine::Random* rand_;  // the table's generator, shared by all its records
};
