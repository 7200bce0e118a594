// The fixed layout: every column holds yMax prepared cells, placed once at the start and handed out
// from the bottom up until the column runs dry.
#pragma once
#include "board/StageTypeBase.h"

class LimitAxisYStage : public StageTypeBase {
public:
    CellType GetCellType(int x, int& index) override;
    void Init(const StageLevelData& sld, const StageInitCells* sic) override;
    void InitCells(const StageLevelData& sld, const StageInitCells* sic) override;
};
