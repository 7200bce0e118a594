// An item that acts on the board: its cells play the item's effect, then are opened or marked.
#pragma once
#include <vector>

#include "board/BaseState.h"
#include "board/MainBoard.h"
#include "tables/GameTypes.h"

class MainBoard::StateItemUse : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
    // Some cell still plays the item's effect.
    bool SsWaits() const override;
    void SsEnd() override;

    Cell* cell() const { return cell_; }
    void SetCell(Cell* c) { cell_ = c; }
    ItemID usedItemId() const { return usedItemId_; }
    void SetUsedItemId(ItemID id) { usedItemId_ = id; }
    const std::vector<Cell*>& FxCells() const { return fxCellList_; }

    // Present, closed and not yet marked by this item.
    static bool CheckAvailableSafeOpenItem(const Cell* cell, ItemID id);

private:
    bool AddFxCell(Cell* cell);
    void GatherSwitchCells();
    void GatherRowCells();
    void GatherNineCells();
    void AddOpenCellsWithNearCells();
    void AddOpenCellsOnlyListMember();

    std::vector<Cell*> fxCellList_;  // each cell at most once, in gathering order
    Cell* cell_ = nullptr;           // the target cell
    ItemID usedItemId_ = ItemID::Item_ID_None;
};
