// The stages ("LevelTbl"), one record per stage in file order.
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageLevelData.h"

class StageLevelTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // The first record of `level`; a level past the end gives the last record, any other missing
    // level the first. An empty table has no record to give: nullptr, and the caller refuses.
    const StageLevelData* GetStageLevelData(int level) const;
    // The level of the last record in file order; 0 for an empty table.
    int LastLevel() const;

    const std::vector<StageLevelData>& StageLevelList() const { return stageLevelList_; }

private:
    std::vector<StageLevelData> stageLevelList_;
};
