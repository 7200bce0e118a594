// The clearing of the cells revealed with hint 0, and the turn's points, multiplier and grade.
#pragma once
#include <array>
#include <vector>

#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateDelete : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
    // Some cell has not finished its clearing.
    bool SsWaits() const override;

    // Thresholds from the board's size: [0, N/2, 3N/4, N] cells for N slots.
    void InitGradeArray();
    // Queues a cell for clearing and books its points while the multiplier is not negative.
    void AddEmptyCell(Cell* cell);
    void ClearVariables();
    // Raises the turn's grade when enough has been cleared (after every fall).
    void CheckCellClearOnTurn();

    CellClearGrade cellClearGrade() const { return cellClearGrade_; }
    int emptyCellCountOnTurn() const { return emptyCellCountOnTurn_; }
    int pointMultiplier() const { return pointMultiplier_; }
    void SetPointMultiplier(int m) { pointMultiplier_ = m; }
    int GradeRate(CellClearGrade g) const { return cellClearGradeRate_[static_cast<std::size_t>(g)]; }
    const std::vector<Cell*>& DeleteCells() const { return deleteCellList_; }

private:
    CellClearGrade cellClearGrade_ = CellClearGrade::CCG_None;  // best grade of this turn; only rises
    std::array<int, 4> cellClearGradeRate_{};                   // index = grade
    std::vector<Cell*> deleteCellList_;                         // each cell at most once
    int emptyCellCountOnTurn_ = 0;                              // cells cleared with points this turn
    int pointMultiplier_ = 0;                                   // may be negative
};
