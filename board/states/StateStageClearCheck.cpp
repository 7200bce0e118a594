#include "board/states/StateStageClearCheck.h"

#include "board/StageInfo.h"

void MainBoard::StateStageClearCheck::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::StageClearCheck);
}

void MainBoard::StateStageClearCheck::SsBegin() {
    MainBoard& b = *owner_;
    const StageInfo* si = b.stageInfo_.get();
    // A stage with a point goal plays on after its goals are met, until its clicks run out.
    const bool cleared =
        si && si->CheckCompleteClearCondition() && (si->ClearPoint() < 1 || si->RemainClickCount() <= 0);
    if (b.playState_ != PlayState::Playing || !b.IsClosedCellExist() || cleared)
        b.ChangeState(StageState::CheckedCellOpen);
    else
        b.ChangeState(StageState::ClickCountCheck);
}
