// The reveal of the queued cells, ring by ring around the clicked cell, one ring every 0.05 s.
#pragma once
#include <vector>

#include "board/BaseState.h"
#include "board/MainBoard.h"
#include "board/OpenCellData.h"
#include "board/OpenCellGroup.h"

class MainBoard::StateOpen : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
    // The reveal runs, or an opened cell still plays its effect.
    bool SsWaits() const override;
    void SsEnd() override;

    // Queues a cell; a cell already queued keeps its first hint.
    void AddOpenCell(Cell* cell, int hint);
    const std::vector<OpenCellData>& OpenCells() const { return openCellDataList_; }
    const std::vector<OpenCellGroup>& Groups() const { return openGroupList_; }
    bool GroupOpening() const { return groupOpening_; }

private:
    void MakeGroups();
    engine::Routine RevealGroups();

    std::vector<OpenCellData> openCellDataList_;  // each cell at most once, in queue order
    std::vector<OpenCellGroup> openGroupList_;    // ascending by step_
    bool groupOpening_ = false;                   // the reveal routine runs
};
