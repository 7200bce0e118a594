/*
 * Reveals the queued cells in waves that spread from the first one queued, then hands the turn to
 * Delete. Cells must be queued through AddOpenCell before SsBegin, which sorts the queue into
 * rings once and starts the reveal routine. The queue itself stays until SsEnd, because SsWaits
 * watches its cells until they are CS_NORMAL again.
 */
#include "board/states/StateOpen.h"

#include <algorithm>
#include <cstdlib>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "engine/core/Waits.h"
#include "game/GameManager.h"

void MainBoard::StateOpen::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::Open);
    openCellDataList_.clear();
    openGroupList_.clear();
    groupOpening_ = false;
}

void MainBoard::StateOpen::AddOpenCell(Cell* cell, int hint) {
    if (!cell)
        return;
    for (const OpenCellData& d : openCellDataList_)
        if (d.cell_ == cell)
            return;  // the first hint queued wins
    openCellDataList_.push_back({cell, hint});
    cell->SetAddShowList(true);
}

void MainBoard::StateOpen::SsBegin() {
    MakeGroups();
    StartRoutine(RevealGroups());
}

void MainBoard::StateOpen::MakeGroups() {
    openGroupList_.clear();
    if (openCellDataList_.empty())
        return;
    const CellHolder* ref = openCellDataList_.front().cell_->Holder();
    const int x0 = ref ? ref->X() : 0;
    const int y0 = ref ? ref->Y() : 0;
    for (const OpenCellData& d : openCellDataList_) {
        const CellHolder* h = d.cell_->Holder();
        // Diagonal neighbours count as one step: with the centre at (4, 4), a cell at (6, 5) has
        // step max(2, 1) = 2. A cell without a holder joins ring 0.
        const int step = h ? std::max(std::abs(h->X() - x0), std::abs(h->Y() - y0)) : 0;
        auto it = std::find_if(openGroupList_.begin(), openGroupList_.end(),
                               [step](const OpenCellGroup& g) { return g.step_ >= step; });
        // Inserting before the first larger ring keeps the list ascending: with rings 0 and 2,
        // step 1 goes between them.
        if (it == openGroupList_.end() || it->step_ != step)
            it = openGroupList_.insert(it, OpenCellGroup{step, {}});
        it->openCellList_.push_back(d);
    }
}

engine::Routine MainBoard::StateOpen::RevealGroups() {
    if (groupOpening_)
        co_return;
    // Keeps SsWaits true between rings, when the queued cells may all be CS_NORMAL and would
    // otherwise let the state end early.
    groupOpening_ = true;
    owner_->PlayCellOpenSfx(static_cast<int>(openGroupList_.size()));
    const double delay = GameManager::ConstDefine().ShowCellDelay;
    // By index: a ring is not changed while it is shown, but the list is only read between waits.
    for (std::size_t g = 0; g < openGroupList_.size(); ++g) {
        for (std::size_t i = 0; i < openGroupList_[g].openCellList_.size(); ++i) {
            const OpenCellData d = openGroupList_[g].openCellList_[i];
            d.cell_->Show(d.hints_);
            if (d.hints_ == 0)
                owner_->AddEmptyCells(d.cell_);  // cleared in this turn
        }
        // This wait follows the last ring too, so three rings take three delays.
        co_await engine::WaitForSeconds(delay);
    }
    openGroupList_.clear();
    groupOpening_ = false;
}

bool MainBoard::StateOpen::SsWaits() const {
    return groupOpening_ || std::ranges::any_of(openCellDataList_, [](const OpenCellData& d) {
               return d.cell_->State() != Cell::CellState::CS_NORMAL;
           });
}

void MainBoard::StateOpen::SsUpdate() {
    if (!SsWaits())
        owner_->ChangeState(StageState::Delete);
}

void MainBoard::StateOpen::SsEnd() {
    openCellDataList_.clear();
    openGroupList_.clear();
}
