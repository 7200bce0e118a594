// What lies under each cell of a stage: the base of the fixed and the endless layout.
#pragma once
#include <vector>

#include "tables/GameTypes.h"
#include "tables/StageInitCells.h"
#include "tables/StageLevelData.h"

class StageTypeBase {
public:
    enum class StageType : int { ST_None = 0, ST_LimitAxisY = 1, ST_UnLimitAxisY = 2 };

    static constexpr int yCellMax_ = 10;  // most rows a board shows

    virtual ~StageTypeBase() = default;

    // The next cell type of column x; index is its place in the column's sequence (0 first), or -1
    // when the column has nothing to give (the type is then CT_EMPTY and must be ignored).
    virtual CellType GetCellType(int x, int& index);
    virtual void Init(const StageLevelData& sld, const StageInitCells* sic);
    // Places the start cells into the prepared columns; nothing without start cells or columns.
    virtual void InitCells(const StageLevelData& sld, const StageInitCells* sic);

    int CellY() const { return cellY_; }
    StageType Type() const { return stageType_; }

    // Read-only views for tools and tests.
    int MaxY() const { return maxY_; }
    int CreateGem() const { return createGem_; }
    int CreateMine() const { return createMine_; }
    bool HasCellTypes() const { return !cellTypes_.empty(); }
    // The prepared cell n of column x; CT_EMPTY outside the prepared area.
    CellType PreparedCell(int x, int n) const;
    // How many cells column x has handed out; 0 outside the board.
    int HandedOut(int x) const;

protected:
    int Width() const { return static_cast<int>(cellYIndex_.size()); }
    // Makes the prepared columns: width x rows, all CT_EMPTY.
    void MakeCellTypes(int width, int rows);
    CellType& At(int x, int n) { return cellTypes_[static_cast<std::size_t>(x) * cellTypesRows_ + n]; }
    bool InPrepared(int x, int n) const { return x >= 0 && x < cellTypesWidth_ && n >= 0 && n < cellTypesRows_; }

    int cellY_ = 0;  // rows shown: min(level y, yCellMax_)
    StageType stageType_ = StageType::ST_None;
    std::vector<int> cellYIndex_;        // per column, cells handed out so far
    std::vector<CellType> cellTypes_;    // [x, n] column-major; empty = none
    int cellTypesWidth_ = 0;
    int cellTypesRows_ = 0;
    int createGem_ = 0;
    int createMine_ = 0;
    int maxY_ = -1;  // prepared cells per column; -1 without any
};
