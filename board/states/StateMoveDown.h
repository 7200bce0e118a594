// The fall of the cells above the cleared ones, and the refill from the top of each column.
#pragma once
#include <vector>

#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateMoveDown : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
    // Some cell is still falling.
    bool SsWaits() const override;
    void SsEnd() override;

    // Moves the cell of (x, y) one row down when the slot below is free; true when it did.
    bool CheckLowerCellHolder(int x, int y);
    // Brings a new cell in above the board into an empty top slot of column x.
    void MakeTopCell(int x);
    void MoveToCellHolder(engine::GameObject* cellObj, CellHolder* holder);
    // The lowest cell at or above (x, y) falls on, unless it is already falling.
    void MoveDownMessageToUpperCell(int x, int y);
    // Queues open cells whose hint changed or became 0; returns how many.
    int UpdateOpenCellHint();

    const std::vector<Cell*>& DownCells() const { return downCellList_; }

private:
    void MoveDownCells();

    std::vector<Cell*> downCellList_;  // every cell that started a fall in this pass, once
};
