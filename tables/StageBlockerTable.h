// Which monsters each stage holds ("StageBlockerTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageBlockerData.h"

class StageBlockerTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // Null for a stage without a row, which differs from a stage whose list is empty. The pointer
    // lasts until another load.
    const StageBlockerData* GetStageBlockData(int stage) const;
    const std::vector<StageBlockerData>& StageBlockerList() const { return stageBlockerList_; }

private:
    // In file order; a repeated stage is kept, but lookups find the first.
    std::vector<StageBlockerData> stageBlockerList_;
};
