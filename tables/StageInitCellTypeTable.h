// The fixed start cells of stages ("StageInitCellTbl"), grouped by stage.
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageInitCells.h"

class StageInitCellTypeTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // The first group of `stage`; none when the stage has no fixed cells.
    const StageInitCells* GetInitCells(int stage) const;
    const std::vector<StageInitCells>& StageInitCellList() const { return stageInitCellList_; }

private:
    std::vector<StageInitCells> stageInitCellList_;  // order of each stage's first row
};
