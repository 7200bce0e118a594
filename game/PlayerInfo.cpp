#include "game/PlayerInfo.h"

#include "game/GameManager.h"

void PlayerInfo::SetLevel(int level) {
    if (level < 1 || level > GameManager::Instance()->LastStageNumber())
        return;
    level_ = level;
}

int PlayerInfo::AddGold(int g) {
    gold_ += g;
    return gold_;
}

void PlayerInfo::SetRemoveAds(bool rmAds) {
    if (rmAds)
        removeAds_ = true;
}

void PlayerInfo::Clear() { *this = PlayerInfo{}; }
