// The monsters of a stage: who may come and when (one managing entry per monster the stage's rules
// allow), the monsters on the board in spawn order, and the turn step that moves and spawns them.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}
class MainBoard;
class MonsterBlocker;

class BlockerManager : public engine::Component {
public:
    struct BlockerSpawnManagingData;

    BlockerManager();
    ~BlockerManager() override;

    // Scene wiring: the monster every spawn copies.
    void SetBlockerTemplate(const engine::Template* tpl) { blockerPref_ = tpl; }

    // Reads the stage's rules, once the board's cells are laid out.
    void Init(MainBoard* mb);
    // Places the monsters due when the stage starts.
    void CreateStartBlocker();
    // The MonsterMove state's work: a hop attempt for each movable monster, then the turn spawn
    // rule. True when a monster hopped.
    bool UpdateActiveBlockers();
    // Places one monster for the entry; false when there is no free slot or no such kind.
    bool SpawnBlocker(BlockerSpawnManagingData& bsm);
    void CheckBlockerSpawn();
    void DeleteBlocker(MonsterBlocker* blocker);

    // Monsters on the board, in spawn order.
    const std::vector<MonsterBlocker*>& ActiveBlockers() const { return activeBlockerList_; }
    const std::vector<BlockerSpawnManagingData>& SpawnManagingList() const { return blockerSpawnManagingList_; }

private:
    const engine::Template* blockerPref_ = nullptr;
    std::vector<BlockerSpawnManagingData> blockerSpawnManagingList_;  // per rule in order, count_ entries each
    std::vector<MonsterBlocker*> activeBlockerList_;                  // in spawn order; dying ones too
    MainBoard* board_ = nullptr;
};
