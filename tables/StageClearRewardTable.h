// The stage-clear rewards ("RewardTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageClearRewardData.h"

class StageClearRewardTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // Null when no record has this id; otherwise a pointer into the list below, valid until
    // another load.
    const StageClearRewardData* GetStageRewardData(int rewardId) const;
    const std::vector<StageClearRewardData>& StageRewardList() const { return stageRewardList_; }

private:
    // In file order; records with a repeated id stay, and the first is found.
    std::vector<StageClearRewardData> stageRewardList_;
};
