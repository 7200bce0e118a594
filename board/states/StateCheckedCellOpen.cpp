/*
 * Ends the stage in up to two entries, told apart by playState_. The entry under Playing sets End
 * and, if a cell is marked, uses the switch after 1 s, which leads back here. The entry under End,
 * or a first one without marked cells, starts the check that picks ScoreAddUp or ResultCalc.
 * Coroutines carry the waits, so there is no SsUpdate.
 */
#include "board/states/StateCheckedCellOpen.h"

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/core/Waits.h"
#include "stage/GameStageCanvas.h"

void MainBoard::StateCheckedCellOpen::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::CheckedCellOpen);
    showClosing_ = true;
}

bool MainBoard::StateCheckedCellOpen::IsCheckedCellExist() const {
    const MainBoard& b = *owner_;
    for (int y = 0; y < b.height_; ++y)
        for (int x = 0; x < b.width_; ++x)
            if (const Cell* c = b.CellAt(x, y); c && c->IsChecked())
                return true;
    return false;
}

void MainBoard::StateCheckedCellOpen::SsBegin() {
    MainBoard& b = *owner_;
    if (b.playState_ == PlayState::Playing) {
        // Set before the switch is started, so that coming back skips this block and does not
        // repeat the closing effect.
        b.playState_ = PlayState::End;
        if (showClosing_ && b.uiCanvas_)
            b.uiCanvas_->ShowFxClosing();
        if (IsCheckedCellExist()) {
            StartRoutine(OpenCheckedCellsLater());
            return;
        }
    }
    CheckStageClear();
}

engine::Routine MainBoard::StateCheckedCellOpen::OpenCheckedCellsLater() {
    co_await engine::WaitForSeconds(1.0);
    owner_->OnUseItemSwitch();  // through ItemUse … StageClearCheck, back here with End
}

void MainBoard::StateCheckedCellOpen::CheckStageClear() { StartRoutine(CheckStageClearLater()); }

engine::Routine MainBoard::StateCheckedCellOpen::CheckStageClearLater() {
    co_await engine::WaitForSeconds(0.5);
    // Without a StageInfo the stage counts as not cleared and goes to ResultCalc.
    const StageInfo* si = owner_->stageInfo_.get();
    owner_->ChangeState(si && si->CheckCompleteClearCondition() ? StageState::ScoreAddUp : StageState::ResultCalc);
}
