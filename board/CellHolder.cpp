/*
 * Keeps a slot's object and its Cell in step, and points a placed monster back at its slot.
 */
#include "board/CellHolder.h"

#include "engine/core/GameObject.h"
#include "stage/MonsterBlocker.h"

void CellHolder::SetCellObj(engine::GameObject* obj) {
    cellPref_ = obj;
    cell_ = obj ? obj->GetComponent<Cell>() : nullptr;
}

void CellHolder::SetBlocker(MonsterBlocker* blocker) {
    blocker_ = blocker;
    if (blocker)
        blocker->SetCellHolder(this);
}
