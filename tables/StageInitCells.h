// The fixed start cells of one stage, in file order.
#pragma once
#include <vector>

#include "tables/InitCellData.h"

class StageInitCells {
public:
    explicit StageInitCells(int stage) : stage_(stage) {}

    int Stage() const { return stage_; }
    int Count() const { return static_cast<int>(initCellList_.size()); }
    // None when `index` is negative or not below Count.
    const InitCellData* GetInitCellDataByIndex(int index) const;
    void AddCellData(const InitCellData& icd) { initCellList_.push_back(icd); }
    const std::vector<InitCellData>& InitCellList() const { return initCellList_; }

private:
    int stage_;
    std::vector<InitCellData> initCellList_;
};
