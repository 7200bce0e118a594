/*
 * Chooses the next state on entry: an ended stage goes before the click count, and a missing
 * StageInfo counts as having no clicks left.
 */
#include "board/states/StateClickCountCheck.h"

#include "board/StageInfo.h"

void MainBoard::StateClickCountCheck::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::ClickCountCheck);
}

void MainBoard::StateClickCountCheck::SsBegin() {
    MainBoard& b = *owner_;
    if (b.playState_ != PlayState::Playing)
        b.ChangeState(StageState::CheckedCellOpen);
    else if (!b.stageInfo_ || b.stageInfo_->RemainClickCount() <= 0)
        b.ChangeState(StageState::OutOfMoves);
    else
        b.ChangeState(StageState::Tutorial);
}
