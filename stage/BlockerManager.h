// The monsters of a stage. Stages read their monster records here; placing and moving monsters
// comes later, so a stage plays without them for now.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class MainBoard;
class MonsterBlocker;

class BlockerManager : public engine::Component {
public:
    void SetBlockerTemplate(const engine::Template* tpl) { blockerPref_ = tpl; }

    // Reads the stage's monster record through the board's stage record.
    void Init(MainBoard* mb);
    void CreateStartBlocker();
    // True when a monster moved.
    bool UpdateActiveBlockers();
    void DeleteBlocker(MonsterBlocker* blocker);
    // The monster on slot (x, y), or null.
    MonsterBlocker* GetBlocker(int x, int y) const;
    bool IsExistBlocker(int x, int y) const { return GetBlocker(x, y) != nullptr; }

    const std::vector<MonsterBlocker*>& ActiveBlockers() const { return activeBlockerList_; }
    bool HasStageRecord() const { return hasStageRecord_; }

private:
    const engine::Template* blockerPref_ = nullptr;
    std::vector<MonsterBlocker*> activeBlockerList_;  // in spawn order
    MainBoard* board_ = nullptr;
    bool hasStageRecord_ = false;
};
