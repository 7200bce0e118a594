/*
 * Drives the board from state to state, one step per UpdateProcess call. Init builds a component
 * for each state and stores it under its enum value. ChangeState only records a request in next_;
 * the following UpdateProcess ends the old state and begins the new one, while a step without a
 * request runs SsUpdate on the current state. Init has to come before the first step that takes a
 * request, because until then stateList_ holds null pointers and the change would leave no current
 * state.
 */
#include "board/StageStateManager.h"

#include <type_traits>

#include "board/BaseState.h"
#include "board/MainBoard.h"
#include "board/states/StateCheckedCellOpen.h"
#include "board/states/StateClickCountCheck.h"
#include "board/states/StateDelete.h"
#include "board/states/StateInit.h"
#include "board/states/StateInputWait.h"
#include "board/states/StateItemUse.h"
#include "board/states/StateMonsterMove.h"
#include "board/states/StateMoveDown.h"
#include "board/states/StateOpen.h"
#include "board/states/StateOutOfMoves.h"
#include "board/states/StateResultCalc.h"
#include "board/states/StateScoreAddUp.h"
#include "board/states/StateStageClearCheck.h"
#include "board/states/StateTutorial.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "util/LogWrapper.h"

// Decides at compile time whether S has its own SsUpdate and stores the answer for Idle.
// StateDelete declares one and is marked true; StateCheckedCellOpen inherits the base's and is
// marked false, so Idle does not wait for it.
template <class S>
BaseState* StageStateManager::Make(engine::GameObject& host) {
    S* s = host.AddComponent<S>();
    // Named through S, the base's empty SsUpdate has the base's type; an override another, or is
    // out of reach.
    s->updatesEachFrame_ = !requires { requires std::is_same_v<decltype(&S::SsUpdate), void (BaseState::*)()>; };
    return s;
}

BaseState* StageStateManager::CreateState(int index, engine::GameObject& host) {
    switch (static_cast<StageState>(index)) {
    // A plain BaseState fills slot 0, so the loops in Init need no null test. UpdateProcess does
    // not enter it, since None in next_ means that no change is asked for.
    case StageState::None: return Make<BaseState>(host);
    case StageState::Init: return Make<MainBoard::StateInit>(host);
    case StageState::ClickCountCheck: return Make<MainBoard::StateClickCountCheck>(host);
    case StageState::OutOfMoves: return Make<MainBoard::StateOutOfMoves>(host);
    case StageState::Tutorial: return Make<MainBoard::StateTutorial>(host);
    case StageState::InputWait: return Make<MainBoard::StateInputWait>(host);
    case StageState::ItemUse: return Make<MainBoard::StateItemUse>(host);
    case StageState::Open: return Make<MainBoard::StateOpen>(host);
    case StageState::Delete: return Make<MainBoard::StateDelete>(host);
    case StageState::MoveDown: return Make<MainBoard::StateMoveDown>(host);
    case StageState::MonsterMove: return Make<MainBoard::StateMonsterMove>(host);
    case StageState::StageClearCheck: return Make<MainBoard::StateStageClearCheck>(host);
    case StageState::CheckedCellOpen: return Make<MainBoard::StateCheckedCellOpen>(host);
    case StageState::ScoreAddUp: return Make<MainBoard::StateScoreAddUp>(host);
    case StageState::ResultCalc: return Make<MainBoard::StateResultCalc>(host);
    case StageState::StateCountMax: break;
    }
    return nullptr;
}

namespace {

// No current state, as before the first change, reads as "None".
std::string CurrentText(const BaseState* s) { return StateText(s ? s->State() : StageState::None); }

}  // namespace

void StageStateManager::Init(MainBoard* mainBoard) {
    for (int i = 0; i < kStateCount; ++i) {
        engine::GameObject* host = goStageState[static_cast<std::size_t>(i)];
        if (!host) {
            host = engine::GameObject::Create(StateText(static_cast<StageState>(i)), &mainBoard->gameObject());
            goStageState[static_cast<std::size_t>(i)] = host;
        }
        stateList_[static_cast<std::size_t>(i)] = CreateState(i, *host);
    }
    // A second loop, so that stateList_ is full before the first state's Init runs.
    for (BaseState* s : stateList_)
        s->Init(mainBoard);
}

BaseState* StageStateManager::FindState(StageState ss) const {
    const int i = static_cast<int>(ss);
    // StateCountMax (15) is out of range too and gives null.
    if (i < 0 || i >= kStateCount)
        return nullptr;
    return stateList_[static_cast<std::size_t>(i)];
}

void StageStateManager::ChangeState(StageState ss) {
    if (next_ != StageState::None)
        LogWrapper::Instance().Logf(LogType::LT_Error, "next state overrided: curState:{0}, next:{1}, new Next:{2} ",
                                    CurrentText(current_), StateText(next_), StateText(ss));
    next_ = ss;
}

void StageStateManager::ChangeStateRight(StageState ss) {
    // The request is set first, so UpdateProcess takes its change branch: SsEnd of the old state
    // and SsBegin of the new one have run when this returns. With None it would be an ordinary
    // update step instead.
    ChangeState(ss);
    UpdateProcess();
}

bool StageStateManager::Idle() const {
    return next_ == StageState::None && (!current_ || !current_->UpdatesEachFrame() || current_->SsWaits());
}

void StageStateManager::UpdateProcess() {
    if (next_ == StageState::None) {
        if (current_)
            current_->SsUpdate();
        return;
    }
    const StageState ss = next_;
    next_ = StageState::None;  // a request made by the hooks below waits for the next step
    // current_ still points to the old state during its SsEnd. Asking for the state that is
    // already current also runs SsEnd and then SsBegin.
    if (current_)
        current_->SsEnd();
    // A value without a state leaves current_ null; later steps then do nothing until another
    // change is asked for.
    current_ = FindState(ss);
    if (current_)
        current_->SsBegin();
    else
        LogWrapper::Instance().Logf(LogType::LT_Error, "stateList_.Find({0}) == null", StateText(ss));
    engine::Debug::Log("CurState: " + CurrentText(current_));
}
