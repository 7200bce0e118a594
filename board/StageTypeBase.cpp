/*
 * Holds the prepared cells of a stage and counts how many each column has handed out. A derived
 * Init calls the base Init, makes the columns with MakeCellTypes, and then has InitCells write the
 * start gems and mines into them. That order matters, as InitCells returns at once while the
 * columns are empty.
 */
#include "board/StageTypeBase.h"

#include <algorithm>

#include "util/LogWrapper.h"

CellType StageTypeBase::GetCellType(int, int& index) {
    index = -1;
    return CellType::CT_EMPTY;
}

void StageTypeBase::Init(const StageLevelData& sld, const StageInitCells*) {
    // A level with y = 14 shows 10 rows.
    cellY_ = std::min(sld.y, yCellMax_);
    // The vector's size serves as Width(). A negative x is raised to 0, as the cast would turn it
    // into a huge size.
    cellYIndex_.assign(static_cast<std::size_t>(std::max(sld.x, 0)), 0);
}

void StageTypeBase::MakeCellTypes(int width, int rows) {
    cellTypesWidth_ = std::max(width, 0);
    cellTypesRows_ = std::max(rows, 0);
    cellTypes_.assign(static_cast<std::size_t>(cellTypesWidth_) * cellTypesRows_, CellType::CT_EMPTY);
}

CellType StageTypeBase::PreparedCell(int x, int n) const {
    if (!InPrepared(x, n))
        return CellType::CT_EMPTY;
    // With 8 rows, cell n = 3 of column x = 2 is at 2 * 8 + 3 = 19.
    return cellTypes_[static_cast<std::size_t>(x) * cellTypesRows_ + n];
}

int StageTypeBase::HandedOut(int x) const {
    return x >= 0 && x < Width() ? cellYIndex_[static_cast<std::size_t>(x)] : 0;
}

void StageTypeBase::InitCells(const StageLevelData& sld, const StageInitCells* sic) {
    if (!sic || cellTypes_.empty())
        return;
    // yMax 0 means that y is the bound: y = 9 with yMax = 0 admits rows 0..8, with yMax = 20 rows
    // 0..19.
    const int bound = sld.yMax != 0 ? sld.yMax : sld.y;
    LogWrapper& log = LogWrapper::Instance();
    for (const InitCellData& icd : sic->InitCellList()) {
        // The prepared area can be smaller than the bound (a negative depth); it limits too.
        if (icd.x_ < 0 || icd.x_ >= sld.x || icd.y_ < 0 || icd.y_ >= bound || !InPrepared(icd.x_, icd.y_)) {
            log.Logf(LogType::LT_Error, "LimitAxisYStage.InitCells() out of range stage:{0}, x:{1}, y{2}", sld.level,
                     icd.x_, icd.y_);
            continue;
        }
        CellType& slot = At(icd.x_, icd.y_);
        // The first entry for a place wins; a later one is logged and skipped before it reaches
        // the counters.
        if (slot == CellType::CT_GEM || slot == CellType::CT_MINE) {
            log.Logf(LogType::LT_Error, "LimitAxisYStage.InitCells() duplicate cell type stage:{0}, x:{1}, y{2}",
                     sld.level, icd.x_, icd.y_);
            continue;
        }
        if (icd.type_ == CellType::CT_MINE) {
            slot = CellType::CT_MINE;
            ++createMine_;
        } else if (icd.type_ == CellType::CT_GEM) {
            slot = CellType::CT_GEM;
            ++createGem_;
        } else {
            log.Logf(LogType::LT_Error, "LimitAxisYStage.InitCells() wrong cell type stage:{0}, x:{1}, y{2}", sld.level,
                     icd.x_, icd.y_);
        }
    }
}
