/*
 * Deals out a stage's cells from a table filled once: start cells go in first, then gems and mines
 * are scattered at random over the rows above them. A counter per column moves up with each cell
 * handed out, and an index of -1 tells the caller that the column is spent.
 */
#include "board/LimitAxisYStage.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "util/LogWrapper.h"

CellType LimitAxisYStage::GetCellType(int x, int& index) {
    if (x < 0 || x >= Width() || cellYIndex_[static_cast<std::size_t>(x)] >= maxY_) {
        index = -1;  // the column has run dry
        return CellType::CT_EMPTY;
    }
    index = cellYIndex_[static_cast<std::size_t>(x)]++;
    return PreparedCell(x, index);
}

void LimitAxisYStage::Init(const StageLevelData& sld, const StageInitCells* sic) {
    stageType_ = StageType::ST_LimitAxisY;
    StageTypeBase::Init(sld, sic);
    MakeCellTypes(sld.x, sld.yMax);
    maxY_ = sld.yMax;
    InitCells(sld, sic);
}

void LimitAxisYStage::InitCells(const StageLevelData& sld, const StageInitCells* sic) {
    engine::Random rand;
    createGem_ = 0;
    createMine_ = 0;

    // No random cell goes into the start cells' rows.
    int yLow = 0;
    if (sic) {
        int top = 0;
        for (const InitCellData& icd : sic->InitCellList())
            top = std::max(top, icd.y_);
        // Start cells reaching up to row 2 make yLow 3, so the random rows run from 3 to yMax - 1.
        yLow = top + 1;
        StageTypeBase::InitCells(sld, sic);
    }

    const int rows = sld.yMax - yLow;
    const bool goalsMet = createGem_ >= sld.gemMax && createMine_ >= sld.mineMax;
    // With no random rows left this is entered only when both goals are already met, so place does
    // not draw from an empty range.
    if (rows > 0 || goalsMet) {
        // Free slots of the random area, so that data asking for more than fits cannot loop forever.
        int free = 0;
        for (int x = 0; x < cellTypesWidth_; ++x)
            for (int y = std::max(yLow, 0); y < cellTypesRows_; ++y)
                free += PreparedCell(x, y) == CellType::CT_EMPTY ? 1 : 0;
        auto place = [&](CellType type, int& created, int max) {
            while (created < max && free > 0) {
                const int cx = rand.Next(sld.x);
                const int cy = yLow + rand.Next(rows);
                // A taken slot is drawn again without touching free, which goes down by one only
                // when a slot is really filled.
                if (!InPrepared(cx, cy) || At(cx, cy) != CellType::CT_EMPTY)
                    continue;
                At(cx, cy) = type;
                ++created;
                --free;
            }
        };
        place(CellType::CT_GEM, createGem_, sld.gemMax);
        place(CellType::CT_MINE, createMine_, sld.mineMax);
        if (createGem_ >= sld.gemMax && createMine_ >= sld.mineMax)
            return;
    }
    LogWrapper::Instance().Logf(LogType::LT_Error, "InitCells Error! stage{0} MaxY:{1}, yLow{2}, Gem({3}/{4}) mine({5}/{6})",
                                sld.level, sld.yMax, yLow, createGem_, sld.gemMax, createMine_, sld.mineMax);
}
