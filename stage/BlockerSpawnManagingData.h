// One monster a stage may have: a copy of its spawn rule and how far its placing has come.
#pragma once
#include "stage/BlockerManager.h"
#include "tables/BlockerSpawnData.h"

struct BlockerManager::BlockerSpawnManagingData : BlockerSpawnData {
    int spawnCount_ = 0;   // attempts the turn rule made, failed ones too
    int diedTurn_ = 0;     // added to spawnDelay_; stays 0
    bool isAlive_ = false;  // placed; never waits again, so an entry places at most one monster

    // The turn rule's test at board turn curTurn.
    bool CanSpawn(int curTurn) const {
        return !isAlive_ && curTurn >= spawnDelay_ + diedTurn_ && (spawnTime_ == -1 || spawnCount_ < spawnTime_);
    }
    // False for a rule whose entries never get an attempt: kept from the start, and allowed none by
    // turns. (Such a rule never places a monster, whatever the board.)
    static bool GetsAnAttempt(const BlockerSpawnData& rule) {
        return rule.startDelay_ == 0 || rule.spawnTime_ == -1 || rule.spawnTime_ > 0;
    }
};
