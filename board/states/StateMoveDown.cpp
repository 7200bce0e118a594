/*
 * Closes the gaps in the board column by column and then decides where the turn goes. Entering the
 * state starts the shifts; each one passes the fall on to the cell above and draws a new cell in
 * at the top. Cells set moving are recorded in downCellList_, and SsUpdate waits until all of them
 * are CS_NORMAL again. Then the hints of the open cells are recalculated: if some need showing,
 * the board goes back to Open.
 */
#include "board/states/StateMoveDown.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "util/TextFormat.h"

void MainBoard::StateMoveDown::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::MoveDown);
    downCellList_.clear();
}

void MainBoard::StateMoveDown::SsBegin() { MoveDownCells(); }

void MainBoard::StateMoveDown::MoveDownCells() {
    MainBoard& b = *owner_;
    // One shift per column starts the fall; the rest follows as cells land.
    for (int x = 0; x < b.width_; ++x)
        for (int y = 0; y < b.height_; ++y)
            if (b.Holder(x, y)->CellObj() && CheckLowerCellHolder(x, y))
                break;
    // A column where only the top slot is empty has no cell that can fall, so it is filled here; a
    // top slot the chain has already refilled is left alone.
    for (int x = 0; x < b.width_; ++x)
        MakeTopCell(x);
}

bool MainBoard::StateMoveDown::CheckLowerCellHolder(int x, int y) {
    MainBoard& b = *owner_;
    if (x < 0 || x >= b.width_ || y <= 0 || y >= b.height_)
        return false;
    CellHolder* from = b.Holder(x, y);
    CellHolder* to = b.Holder(x, y - 1);
    if (to->CellObj() || !from->CellObj())
        return false;
    MoveToCellHolder(from->CellObj(), to);
    // The slot must be empty before the cell above is told to move, or that cell's own check would
    // refuse. In a column of three with slot 0 free, the call for row 1 moves 1 to 0, the nested
    // call moves 2 to 1, and MakeTopCell refills slot 2.
    from->SetCellObj(nullptr);
    if (y == b.height_ - 1)
        MakeTopCell(x);
    else
        MoveDownMessageToUpperCell(x, y + 1);
    return true;
}

void MainBoard::StateMoveDown::MoveToCellHolder(engine::GameObject* cellObj, CellHolder* holder) {
    if (!cellObj || !holder)
        return;
    MainBoard& b = *owner_;
    holder->SetCellObj(cellObj);
    Cell* cell = holder->CellScript();
    if (!cell)
        return;
    cell->SetHolder(holder);
    cell->MoveDownRoutine({b.GetXPosition(holder->X()), b.GetYPosition(holder->Y()), 0});
    // A cell can fall several rows in one pass, yet SsWaits needs it listed only once.
    if (std::find(downCellList_.begin(), downCellList_.end(), cell) == downCellList_.end())
        downCellList_.push_back(cell);
}

void MainBoard::StateMoveDown::MoveDownMessageToUpperCell(int x, int y) {
    MainBoard& b = *owner_;
    if (x < 0 || x >= b.width_ || y <= 0 || y >= b.height_)
        return;
    for (int row = y; row < b.height_; ++row) {
        const CellHolder* h = b.Holder(x, row);
        const Cell* cell = h->CellScript();
        if (!h->CellObj() || !cell)
            continue;
        if (cell->State() == Cell::CellState::CS_MOVEDOWN)
            return;  // it moves on when it lands
        // An unexpected state is only logged; the cell is still asked to fall.
        if (cell->State() != Cell::CellState::CS_NORMAL)
            engine::Debug::Log(
                TextFormat::Format("MoveDownMessageToUpperCell({0}, {1}) state: {2}", x, row, Name(cell->State())));
        CheckLowerCellHolder(x, row);
        return;
    }
}

void MainBoard::StateMoveDown::MakeTopCell(int x) {
    MainBoard& b = *owner_;
    if (x < 0 || x >= b.width_ || b.height_ <= 0 || !b.stageInfo_)
        return;
    CellHolder* top = b.Holder(x, b.height_ - 1);
    if (top->CellObj())
        return;
    int index = 0;
    const CellType type = b.stageInfo_->GetCellType(x, index);
    if (index == -1)
        return;  // the column has run dry: the slot stays empty
    const float y = b.GetHolderBottomLine() + b.cellHeight_ * 0.5f + b.cellHeight_ * static_cast<float>(b.height_);
    Cell* cell = b.CreateCell({b.GetXPosition(x), y, 0});
    if (!cell)
        return;
    cell->SetType(type);
    MoveToCellHolder(&cell->gameObject(), top);
}

bool MainBoard::StateMoveDown::SsWaits() const {
    return std::ranges::any_of(downCellList_,
                               [](const Cell* cell) { return cell->State() != Cell::CellState::CS_NORMAL; });
}

void MainBoard::StateMoveDown::SsUpdate() {
    if (SsWaits())
        return;
    downCellList_.clear();
    owner_->MarkSpentSlots();
    const int n = UpdateOpenCellHint();
    owner_->ChangeState(n > 0 ? StageState::Open : StageState::MonsterMove);
}

int MainBoard::StateMoveDown::UpdateOpenCellHint() {
    MainBoard& b = *owner_;
    int count = 0;
    for (int y = 0; y < b.height_; ++y)
        for (int x = 0; x < b.width_; ++x) {
            Cell* cell = b.CellAt(x, y);
            if (!cell || !cell->IsOpen())
                continue;
            const int hint = b.CalcHint(x, y);
            // A hint of 0 is queued even if the sprite already matches, because Open passes such
            // cells on for clearing when it shows them.
            if (hint == 0 || cell->IsDifferentSprite(hint)) {
                b.AddShowCells(cell, hint);
                ++count;
            }
        }
    return count;
}

void MainBoard::StateMoveDown::SsEnd() {
    if (StateDelete* del = owner_->DeleteState())
        del->CheckCellClearOnTurn();
}
