/*
 * Expands the stage's spawn rules into entries and places monsters from them, at the start or by
 * turn. Init comes first, as it supplies the board and the entries. Both ways of placing go
 * through SpawnBlocker, which gives the new monster to its cell and to the active list. A turn
 * step moves the monsters before it spawns, so a newcomer does not hop in the step it arrives.
 */
#include "stage/BlockerManager.h"

#include <algorithm>
#include <cassert>

#include "board/CellHolder.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/GameManager.h"
#include "stage/BlockerSpawnManagingData.h"
#include "stage/MonsterBlocker.h"
#include "util/LogWrapper.h"

BlockerManager::BlockerManager() = default;
BlockerManager::~BlockerManager() = default;

void BlockerManager::Init(MainBoard* mb) {
    assert(mb && "the board initialises its monster manager");
    board_ = mb;
    // Cleared before the early return, so a stage without rules leaves no entries from an earlier
    // Init.
    blockerSpawnManagingList_.clear();
    const GameManager* gm = GameManager::Instance();
    const StageBlockerData* sbd = gm && mb->stageInfo() ? gm->GetStageBlockerData(mb->stageInfo()->Level()) : nullptr;
    if (!sbd)
        return;
    for (const BlockerSpawnData& rule : sbd->blockerSpawnList_) {
        if (rule.id_ == 0)
            continue;
        // A count_ of 3 makes three entries, each with its own attempts; zero or less makes none.
        for (int n = 0; n < rule.count_; ++n) {
            BlockerSpawnManagingData entry;
            static_cast<BlockerSpawnData&>(entry) = rule;
            blockerSpawnManagingList_.push_back(entry);
        }
    }
}

void BlockerManager::CreateStartBlocker() {
    // A failed placement leaves isAlive_ false and is not counted in spawnCount_, so the turn rule
    // can still try this entry.
    for (BlockerSpawnManagingData& entry : blockerSpawnManagingList_)
        if (entry.startDelay_ == 0)
            entry.isAlive_ = SpawnBlocker(entry);
}

bool BlockerManager::SpawnBlocker(BlockerSpawnManagingData& bsm) {
    assert(board_ && blockerPref_ && "the scene wires the monster template and Init gives the board");
    engine::Vector3 pos;
    // The slot and the kind's data are both checked before the template is copied, so a failed
    // spawn leaves no object behind.
    CellHolder* holder = board_->GetBlockerCreatePos(pos);
    if (!holder)
        return false;
    const GameManager* gm = GameManager::Instance();
    const BlockerData* bd = gm ? gm->GetBlockerData(bsm.id_) : nullptr;
    if (!bd)
        return false;
    // At the template's own depth, no rotation.
    engine::GameObject* obj = engine::Instantiate(*blockerPref_, &gameObject());
    obj->transform().SetPosition({pos.x, pos.y, obj->transform().position().z});
    auto* monster = obj->GetComponent<MonsterBlocker>();
    assert(monster && "the monster template carries a MonsterBlocker");
    monster->Init(*bd);
    monster->SetBlockerManager(this);
    holder->SetBlocker(monster);
    activeBlockerList_.push_back(monster);
    LogWrapper::Instance().Logf(LogType::LT_Info, "BlockerManager spawn id {0} at {1}:{2}", bd->id_, holder->X(),
                                holder->Y());
    return true;
}

bool BlockerManager::UpdateActiveBlockers() {
    if (blockerSpawnManagingList_.empty())
        return false;
    // MoveBlocker stands left of the "or", so it is still called for later monsters once one has
    // hopped.
    bool moved = false;
    for (MonsterBlocker* monster : activeBlockerList_) {
        // A hop would cut the death short and leave it on the board for good.
        if (monster->IsMoveable() && !monster->IsDying())
            moved = board_->MoveBlocker(monster) || moved;
    }
    // Spawning appends to activeBlockerList_, so it has to wait until the loop over that list is
    // done.
    CheckBlockerSpawn();
    return moved;
}

void BlockerManager::CheckBlockerSpawn() {
    const int turn = board_->stageInfo() ? board_->stageInfo()->Turns() : 0;
    for (BlockerSpawnManagingData& entry : blockerSpawnManagingList_) {
        // With spawnDelay_ 3 and spawnTime_ 2, attempts begin at turn 3, one per call, and stop
        // after a success or two failures. A spawnTime_ of -1 sets no limit.
        if (!entry.CanSpawn(turn))
            continue;
        entry.isAlive_ = SpawnBlocker(entry);
        ++entry.spawnCount_;
    }
}

void BlockerManager::DeleteBlocker(MonsterBlocker* blocker) {
    // Only the list entry goes; the others keep their spawn order, and an unlisted pointer changes
    // nothing.
    activeBlockerList_.erase(std::remove(activeBlockerList_.begin(), activeBlockerList_.end(), blocker),
                             activeBlockerList_.end());
}
