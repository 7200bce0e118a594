// One slot of the board grid: where it is, the cell object it holds and the monster standing on it.
#pragma once
#include "board/Cell.h"

namespace engine {
class GameObject;
}
class MonsterBlocker;

class CellHolder {
public:
    CellHolder(int x, int y) : x_(x), y_(y) {}

    int X() const { return x_; }
    int Y() const { return y_; }

    engine::GameObject* CellObj() const { return cellPref_; }
    // Also finds the object's Cell once, so that the hint rule does not search components.
    void SetCellObj(engine::GameObject* obj);
    Cell* CellScript() const { return cell_; }
    CellType Type() const { return cell_ ? cell_->Type() : CellType::CT_EMPTY; }
    Cell::CellState State() const { return cell_ ? cell_->State() : Cell::CellState::CS_NORMAL; }

    MonsterBlocker* blocker() const { return blocker_; }
    // Setting a monster also tells it that it stands here; clearing touches nothing else.
    void SetBlocker(MonsterBlocker* blocker);

private:
    int x_;
    int y_;
    engine::GameObject* cellPref_ = nullptr;  // owned by the scene
    Cell* cell_ = nullptr;                    // the Cell of cellPref_, or null with it
    MonsterBlocker* blocker_ = nullptr;
};
