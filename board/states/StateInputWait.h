// The wait for the player's click: free openings at the start of a turn, the recommendation
// marker, and the click that starts a turn.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateInputWait : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
    void SsEnd() override;

    // An accepted click on a closed cell: costs a click and opens it.
    void CellClick(Cell* cell);
    bool StartOpenCellsDone() const { return startOpenCells_; }

private:
    bool startOpenCells_ = false;  // the level's start-open cells have been opened
};
