/*
 * Starts one update of the active blockers on entry and, without waiting for it, requests the
 * stage-clear check at the next update.
 */
#include "board/states/StateMonsterMove.h"

#include "stage/BlockerManager.h"

void MainBoard::StateMonsterMove::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::MonsterMove);
}

void MainBoard::StateMonsterMove::SsBegin() {
    if (owner_->blockerManager_)
        owner_->blockerManager_->UpdateActiveBlockers();  // the hops animate while the turn goes on
}

void MainBoard::StateMonsterMove::SsUpdate() { owner_->ChangeState(StageState::StageClearCheck); }
