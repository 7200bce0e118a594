#include "board/StageStateManager.h"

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
#include "util/TextFormat.h"

namespace {

// The state of a value, on its host.
BaseState* CreateState(int index, engine::GameObject& host) {
    switch (static_cast<StageState>(index)) {
    case StageState::None: return host.AddComponent<BaseState>();
    case StageState::Init: return host.AddComponent<MainBoard::StateInit>();
    case StageState::ClickCountCheck: return host.AddComponent<MainBoard::StateClickCountCheck>();
    case StageState::OutOfMoves: return host.AddComponent<MainBoard::StateOutOfMoves>();
    case StageState::Tutorial: return host.AddComponent<MainBoard::StateTutorial>();
    case StageState::InputWait: return host.AddComponent<MainBoard::StateInputWait>();
    case StageState::ItemUse: return host.AddComponent<MainBoard::StateItemUse>();
    case StageState::Open: return host.AddComponent<MainBoard::StateOpen>();
    case StageState::Delete: return host.AddComponent<MainBoard::StateDelete>();
    case StageState::MoveDown: return host.AddComponent<MainBoard::StateMoveDown>();
    case StageState::MonsterMove: return host.AddComponent<MainBoard::StateMonsterMove>();
    case StageState::StageClearCheck: return host.AddComponent<MainBoard::StateStageClearCheck>();
    case StageState::CheckedCellOpen: return host.AddComponent<MainBoard::StateCheckedCellOpen>();
    case StageState::ScoreAddUp: return host.AddComponent<MainBoard::StateScoreAddUp>();
    case StageState::ResultCalc: return host.AddComponent<MainBoard::StateResultCalc>();
    case StageState::StateCountMax: break;
    }
    return nullptr;
}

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
    for (BaseState* s : stateList_)
        s->Init(mainBoard);
}

BaseState* StageStateManager::FindState(StageState ss) const {
    const int i = static_cast<int>(ss);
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
    ChangeState(ss);
    UpdateProcess();
}

void StageStateManager::UpdateProcess() {
    if (next_ == StageState::None) {
        if (current_)
            current_->SsUpdate();
        return;
    }
    const StageState ss = next_;
    next_ = StageState::None;  // a request made by the hooks below waits for the next step
    if (current_)
        current_->SsEnd();
    current_ = FindState(ss);
    if (current_)
        current_->SsBegin();
    else
        LogWrapper::Instance().Logf(LogType::LT_Error, "stateList_.Find({0}) == null", StateText(ss));
    engine::Debug::Log(TextFormat::Format("CurState: {0}", CurrentText(current_)));
}
