/*
 * Clears the queued cells and keeps the turn's points and grade. AddEmptyCell has to queue a cell
 * before this state is entered, because SsBegin starts the clearing; SsUpdate then waits for the
 * whole list, destroys the cells and asks for MoveDown. The counters outlast the list, so they add
 * up over several clearings until ClearVariables resets them.
 */
#include "board/states/StateDelete.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"
#include "stage/MonsterBlocker.h"
#include "util/LogWrapper.h"
#include "util/UtilityFunctions.h"

void MainBoard::StateDelete::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::Delete);
    deleteCellList_.clear();
    ClearVariables();
}

void MainBoard::StateDelete::InitGradeArray() {
    const int n = owner_->Width() * owner_->Height();
    // Integer division rounds down: a 7 x 9 board has 63 slots and gets 0, 31, 47 and 63.
    cellClearGradeRate_ = {0, n / 2, n * 3 / 4, n};
}

void MainBoard::StateDelete::ClearVariables() {
    cellClearGrade_ = CellClearGrade::CCG_None;
    emptyCellCountOnTurn_ = 0;
    pointMultiplier_ = 0;
}

void MainBoard::StateDelete::AddEmptyCell(Cell* cell) {
    // A cell queued twice would earn points twice and be destroyed twice in SsUpdate.
    if (!cell || std::find(deleteCellList_.begin(), deleteCellList_.end(), cell) != deleteCellList_.end())
        return;
    MainBoard& b = *owner_;
    if (pointMultiplier_ >= 0 && b.stageInfo_) {
        const _ConstDefine& cd = GameManager::ConstDefine();
        const int k = ++emptyCellCountOnTurn_;
        // The multiplier is at least 0 here and k at least 1, so the argument is at least 1. With
        // multiplier 1 the fourth cell gives 2 * 4 = 8; an a of 3 is then worth 1 << 4 = 16
        // points, unless emptyCellScoreMax is lower.
        const int a = UtilityFunctions::GetLogTwo(static_cast<std::int64_t>(pointMultiplier_ + 1) * k);
        // The shift stops at 31 and is done in 64 bits, so the cap is applied before the value is
        // narrowed to int.
        const std::int64_t doubled = a + 1 >= 31 ? std::int64_t{1} << 31 : std::int64_t{1} << (a + 1);
        const int points = static_cast<int>(std::min<std::int64_t>(doubled, cd.emptyCellScoreMax));
        b.stageInfo_->AddPoint(points);
        if (b.effectManager_) {
            const engine::Vector3 p = cell->transform().localPosition();
            b.effectManager_->ShowFxScoreAdd(p.x, p.y, p.z, points);
        }
        if (b.GetRandomValue(16) < a)
            b.DropItem(cell, points);
    }
    deleteCellList_.push_back(cell);  // cleared even when it earns nothing
}

void MainBoard::StateDelete::SsBegin() {
    // A cell not at rest cannot be cleared now; it is left on the board so the turn still ends.
    for (std::size_t i = 0; i < deleteCellList_.size();) {
        Cell* cell = deleteCellList_[i];
        const CellHolder* h = cell->Holder();
        if (cell->State() != Cell::CellState::CS_NORMAL) {
            LogWrapper::Instance().Logf(LogType::LT_Error, "DeleteEmptyCells() CellState is not CS_NORMAL ({0}, {1})",
                                        h ? h->X() : -1, h ? h->Y() : -1);
            // The next cell moves into slot i, so i must not advance.
            deleteCellList_.erase(deleteCellList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Comes after the rest check, so a cell left on the board does no damage to the monster
        // over it.
        if (h)
            if (MonsterBlocker* monster = owner_->BlockerAt(h->X(), h->Y()))
                monster->GetDamage(1);
        cell->DeleteRoutine();
        ++i;
    }
}

bool MainBoard::StateDelete::SsWaits() const {
    // False for an empty list, so a state entered with nothing to clear goes on to MoveDown at its
    // first update.
    return std::ranges::any_of(deleteCellList_,
                               [](const Cell* cell) { return cell->State() != Cell::CellState::CS_DELETE_END; });
}

void MainBoard::StateDelete::SsUpdate() {
    if (SsWaits())
        return;
    for (Cell* cell : deleteCellList_) {
        // The holder is emptied only if it still refers to this cell, and before Destroy, so it
        // keeps no pointer to a destroyed cell.
        if (CellHolder* h = cell->Holder(); h && h->CellScript() == cell)
            h->SetCellObj(nullptr);
        cell->gameObject().Destroy();
    }
    deleteCellList_.clear();
    owner_->ChangeState(StageState::MoveDown);
}

void MainBoard::StateDelete::CheckCellClearOnTurn() {
    // A negative multiplier is taken off the count: 31 cells at -2 count as 29.
    const int c = emptyCellCountOnTurn_ + std::min(pointMultiplier_, 0);
    // Best grade first, and one effect per call: on 63 slots, 50 cells go straight to Great (47)
    // without showing Good (31).
    for (CellClearGrade g : {CellClearGrade::CCG_Perfect, CellClearGrade::CCG_Great, CellClearGrade::CCG_Good}) {
        if (cellClearGrade_ < g && c >= cellClearGradeRate_[static_cast<std::size_t>(g)]) {
            cellClearGrade_ = g;
            if (owner_->uiCanvas_)
                owner_->uiCanvas_->ShowFxCellClearGrade(g);
            return;
        }
    }
}
