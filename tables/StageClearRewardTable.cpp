/*
 * Loads the rewards for clearing a stage, up to three per record, and finds a record by its reward
 * id.
 */
#include "tables/StageClearRewardTable.h"

#include "tables/CsvReader.h"

bool StageClearRewardTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    // These columns count from 1 without padding: S1Type, S2Type, S3Type.
    static const auto types = ColumnNames("S{0}Type", 1, 3);
    static const auto values = ColumnNames("S{0}Value", 1, 3);
    static const auto counts = ColumnNames("S{0}Count", 1, 3);
    int stored = 0;
    cr.Front();
    do {
        StageClearRewardData d;
        d.rewardId_ = CsvReader::ToInt32(cr.Cell("RewardId"));
        if (d.rewardId_ == 0)
            continue;
        // Empty slots close up: the list's first entry is paid for the first star.
        for (std::size_t n = 0; n < types.size(); ++n) {
            // With S1 empty and S2 filled, the S2 reward lands at index 0.
            if (auto rd = ReadReward(cr, types[n], values[n], counts[n]))
                d.rewardDataList_.push_back(*rd);
        }
        // A record with three empty slots is still stored, so its id is found with an empty list.
        stageRewardList_.push_back(std::move(d));
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const StageClearRewardData* StageClearRewardTable::GetStageRewardData(int rewardId) const {
    return FindFirst(stageRewardList_, rewardId, &StageClearRewardData::rewardId_);
}
