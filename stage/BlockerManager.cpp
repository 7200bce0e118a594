#include "stage/BlockerManager.h"

#include <algorithm>

#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "game/GameManager.h"
#include "util/LogWrapper.h"

void BlockerManager::Init(MainBoard* mb) {
    board_ = mb;
    hasStageRecord_ = false;
    const StageInfo* si = mb ? mb->stageInfo() : nullptr;
    const GameManager* gm = GameManager::Instance();
    if (!si || !gm)
        return;
    if (gm->GetStageBlockerData(si->Level())) {
        hasStageRecord_ = true;
        LogWrapper::Instance().Logf(LogType::LT_Warning,
                                    "BlockerManager.Init() stage {0} has monsters; they are not placed yet", si->Level());
    }
}

void BlockerManager::CreateStartBlocker() {}

bool BlockerManager::UpdateActiveBlockers() { return false; }

void BlockerManager::DeleteBlocker(MonsterBlocker* blocker) {
    activeBlockerList_.erase(std::remove(activeBlockerList_.begin(), activeBlockerList_.end(), blocker),
                             activeBlockerList_.end());
}

MonsterBlocker* BlockerManager::GetBlocker(int x, int y) const {
    if (!board_)
        return nullptr;
    const CellHolder* holder = board_->Holder(x, y);
    return holder ? holder->blocker() : nullptr;
}
