#include "board/UnlimitAxisYStage.h"

CellType UnlimitAxisYStage::GetCellType(int x, int& index) {
    if (x < 0 || x >= Width()) {
        index = -1;
        return CellType::CT_EMPTY;
    }
    index = cellYIndex_[static_cast<std::size_t>(x)]++;
    if (!cellTypes_.empty() && index < maxY_)
        return PreparedCell(x, index);

    // "At most" comparisons: a rate of g gives a gem for g + 1 of the draws.
    const int r = rand_.Next(rateRandomMax_);
    if (r <= gemRate_) {
        emptyCellCreateCount_ = 0;
        return CellType::CT_GEM;
    }
    if (r <= gemRate_ + mineRate_) {
        emptyCellCreateCount_ = 0;
        return CellType::CT_MINE;
    }
    if (++emptyCellCreateCount_ < emptyCellMax_)
        return CellType::CT_EMPTY;
    const int s = rand_.Next(gemRate_ + mineRate_);
    emptyCellCreateCount_ = 0;
    return s < gemRate_ ? CellType::CT_GEM : CellType::CT_MINE;
}

void UnlimitAxisYStage::Init(const StageLevelData& sld, const StageInitCells* sic) {
    stageType_ = StageType::ST_UnLimitAxisY;
    StageTypeBase::Init(sld, sic);
    maxY_ = -1;
    if (sic) {
        maxY_ = sld.y;  // the first y cells of each column, not limited to the rows shown
        MakeCellTypes(sld.x, sld.y);
        StageTypeBase::InitCells(sld, sic);
    }
    gemRate_ = sld.gemRate;
    mineRate_ = sld.mineRate;
    emptyCellMax_ = sld.x * sld.y;
}
