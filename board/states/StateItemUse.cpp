/*
 * Applies the item in usedItemId_ to cells of the board. SsBegin gathers the target cells in
 * fxCellList_ and starts their effects; SsUpdate waits until they are back at CS_NORMAL, then
 * marks them or hands them on for opening and asks for Open. The item, and cell_ for the row and
 * nine-cell items, must be set before entry; SsEnd resets both.
 */
#include "board/states/StateItemUse.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellHolder.h"

void MainBoard::StateItemUse::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::ItemUse);
    fxCellList_.clear();
    cell_ = nullptr;
    usedItemId_ = ItemID::Item_ID_None;
}

bool MainBoard::StateItemUse::CheckAvailableSafeOpenItem(const Cell* cell, ItemID id) {
    // Asked while gathering and again before opening, because the effects play in between.
    return cell && !cell->IsOpen() && !cell->IsAppliedItem(id);
}

bool MainBoard::StateItemUse::AddFxCell(Cell* cell) {
    // False for a cell already in the list, so callers start its effect only once.
    if (!cell || std::find(fxCellList_.begin(), fxCellList_.end(), cell) != fxCellList_.end())
        return false;
    fxCellList_.push_back(cell);
    return true;
}

void MainBoard::StateItemUse::SsBegin() {
    switch (usedItemId_) {
    // The request is taken at the next step in place of SsUpdate, so Open is not asked for as
    // well.
    case ItemID::Item_ID_None: owner_->ChangeState(StageState::ClickCountCheck); break;
    case ItemID::Item_ID_Explode: GatherSwitchCells(); break;
    case ItemID::Item_ID_HLineOpener: GatherRowCells(); break;
    case ItemID::Item_ID_OpenerInNineCells: GatherNineCells(); break;
    default: break;
    }
}

void MainBoard::StateItemUse::GatherSwitchCells() {
    MainBoard& b = *owner_;
    // Wrong flags first, then the gems and mines, each group in row order.
    for (const bool holdsSomething : {false, true})
        for (int y = 0; y < b.height_; ++y)
            for (int x = 0; x < b.width_; ++x) {
                Cell* c = b.CellAt(x, y);
                // The first pass keeps marked cells of type CT_EMPTY, the second the other marked
                // ones.
                if (!c || !c->IsChecked() || (c->Type() != CellType::CT_EMPTY) != holdsSomething)
                    continue;
                if (AddFxCell(c))
                    c->ShowFxSwitchItem();
            }
}

void MainBoard::StateItemUse::GatherRowCells() {
    MainBoard& b = *owner_;
    // Without a position the list stays empty, and SsUpdate goes on to Open with nothing added.
    if (!cell_ || !cell_->Holder())
        return;
    const int x0 = cell_->Holder()->X();
    const int y = cell_->Holder()->Y();
    auto gather = [&](Cell* c) {
        if (CheckAvailableSafeOpenItem(c, usedItemId_) && AddFxCell(c))
            c->ShowFxSafeOpenItem();
    };
    // On a board 5 wide with the target at x = 1, the cells are visited at x = 1, 0, 2, 3, 4.
    gather(cell_);
    // Outward, left and right in turn; past one end the other side goes on alone.
    for (int d = 1; x0 - d >= 0 || x0 + d < b.width_; ++d) {
        if (x0 - d >= 0)
            gather(b.CellAt(x0 - d, y));
        if (x0 + d < b.width_)
            gather(b.CellAt(x0 + d, y));
    }
}

void MainBoard::StateItemUse::GatherNineCells() {
    MainBoard& b = *owner_;
    if (!cell_ || !cell_->Holder())
        return;
    const int x0 = cell_->Holder()->X();
    const int y0 = cell_->Holder()->Y();
    auto gather = [&](Cell* c) {
        if (CheckAvailableSafeOpenItem(c, usedItemId_) && AddFxCell(c))
            c->ShowFxSafeOpenItem();  // the target plays its effect once
    };
    gather(cell_);
    for (int y = y0 - 1; y <= y0 + 1; ++y) {
        // Rows and columns beyond the edge are left out: a target in a corner of a larger board
        // has at most 4 cells to gather.
        if (y < 0 || y >= b.height_)
            continue;
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            if (x >= 0 && x < b.width_)
                gather(b.CellAt(x, y));
    }
}

bool MainBoard::StateItemUse::SsWaits() const {
    // An empty list does not wait.
    return std::ranges::any_of(fxCellList_, [](const Cell* c) { return c->State() != Cell::CellState::CS_NORMAL; });
}

void MainBoard::StateItemUse::SsUpdate() {
    if (SsWaits())
        return;
    if (usedItemId_ == ItemID::Item_ID_Explode)
        AddOpenCellsOnlyListMember();
    else if (usedItemId_ == ItemID::Item_ID_HLineOpener || usedItemId_ == ItemID::Item_ID_OpenerInNineCells)
        AddOpenCellsWithNearCells();
    // Only a request: the list and the item stay as they are until SsEnd runs in the step that
    // takes it.
    owner_->ChangeState(StageState::Open);
}

void MainBoard::StateItemUse::AddOpenCellsWithNearCells() {
    MainBoard& b = *owner_;
    for (Cell* c : fxCellList_) {
        if (!CheckAvailableSafeOpenItem(c, usedItemId_))
            continue;
        if (c->IsGem() || c->IsMine())
            c->FlagCheck(usedItemId_);  // marked with what it holds; it stays closed
        else if (const CellHolder* h = c->Holder())
            b.ClickNormalCell(c, h->X(), h->Y());
    }
}

void MainBoard::StateItemUse::AddOpenCellsOnlyListMember() {
    // The switch passes on its marked cells as they are, gems and mines included, and does not go
    // through ClickNormalCell as the other items do.
    for (Cell* c : fxCellList_)
        owner_->AddShowCells(c, 0);
}

void MainBoard::StateItemUse::SsEnd() {
    fxCellList_.clear();
    cell_ = nullptr;
    // Left set, the item would be applied again at the next entry; None sends that entry to
    // ClickCountCheck.
    usedItemId_ = ItemID::Item_ID_None;
}
