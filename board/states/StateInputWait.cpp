#include "board/states/StateInputWait.h"

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/RecommendCell.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "engine/core/Time.h"
#include "stage/GameStageCanvas.h"
#include "stage/TutorialUiManager.h"

namespace {

TutorialUiManager* Tutorial(const MainBoard& b) {
    GameStageCanvas* canvas = b.uiCanvas();
    return canvas ? canvas->TutorialUi() : nullptr;
}

}  // namespace

void MainBoard::StateInputWait::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::InputWait);
    startOpenCells_ = false;
}

void MainBoard::StateInputWait::SsBegin() {
    MainBoard& b = *owner_;
    // A tutorial's steps point at its hand-placed cells: nothing opens at random under them, and an
    // opening turn would move the tutorial past its first step unseen.
    const TutorialUiManager* tutorial = Tutorial(b);
    const bool teaching = tutorial && tutorial->IsActive();
    if (!startOpenCells_) {
        startOpenCells_ = true;
        if (b.stageInfo_ && !teaching)
            b.OpenRandomCells(b.stageInfo_->StartOpenCells());
    }
    // The grade of the turn that just ended pays this turn's bonus opens.
    const StateDelete* del = b.DeleteState();
    const CellClearGrade ccg = del ? del->cellClearGrade() : CellClearGrade::CCG_None;
    b.ClearTurnVariables();
    if (!teaching)
        b.OpenBonusCellsByPrevTurn(ccg);
    if (b.recommendCell_)
        b.recommendCell_->SetStartWaitTick(engine::Time::TickCount());
    if (b.stageInfo_)
        b.stageInfo_->AddTurn();
}

void MainBoard::StateInputWait::SsUpdate() {
    MainBoard& b = *owner_;
    const TutorialUiManager* tutorial = Tutorial(b);
    if ((!tutorial || !tutorial->IsShown()) && b.recommendCell_ && b.recommendCell_->IsRecommendable())
        b.RecommendCell();
}

void MainBoard::StateInputWait::SsEnd() {
    if (owner_->recommendCell_)
        owner_->recommendCell_->Hide();
}

void MainBoard::StateInputWait::CellClick(Cell* cell) {
    MainBoard& b = *owner_;
    if (!cell || !b.stageInfo_)
        return;
    StageInfo& si = *b.stageInfo_;
    if (si.StartTime() == 0)
        si.SetStartTime(static_cast<int>(engine::Time::TickCount()));  // the first click starts the clock
    si.AddClickCount(1);
    if (cell->IsMine() || cell->IsGem()) {
        b.AddShowCells(cell, 0);
    } else if (const CellHolder* h = cell->Holder()) {
        b.ClickNormalCell(cell, h->X(), h->Y());
    }
    b.ChangeState(StageState::Open);
}
