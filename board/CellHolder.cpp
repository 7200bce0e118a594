#include "board/CellHolder.h"

#include "engine/core/GameObject.h"

void CellHolder::SetCellObj(engine::GameObject* obj) {
    cellPref_ = obj;
    cell_ = obj ? obj->GetComponent<Cell>() : nullptr;
}

void CellHolder::SetBlocker(MonsterBlocker* blocker) {
    // The monster keeps its own slot once monsters walk the board; the slot only records it.
    blocker_ = blocker;
}
