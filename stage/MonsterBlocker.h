// A monster standing on a board slot; it loses a life whenever the cell in its slot is cleared.
#pragma once
#include <string>

#include "engine/core/Component.h"

class BlockerManager;
class CellHolder;

class MonsterBlocker : public engine::Component {
public:
    void SetLife(int life) { life_ = life; }
    int Life() const { return life_; }
    BlockerManager* blockerManager() const { return blockerManager_; }
    void SetBlockerManager(BlockerManager* bm) { blockerManager_ = bm; }
    // The slot it stands on; set when a slot takes it.
    CellHolder* cellHolder() const { return cellHolder_; }
    void SetCellHolder(CellHolder* holder) { cellHolder_ = holder; }

    // Plays "Die" once the lives are gone, "Damaged" otherwise.
    void GetDamage(int dmg);
    // Leaves its manager's list and the board.
    void DestroySelf();

private:
    int life_ = 1;
    BlockerManager* blockerManager_ = nullptr;
    CellHolder* cellHolder_ = nullptr;
};
