#include "stage/MonsterBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "stage/BlockerManager.h"

void MonsterBlocker::GetDamage(int dmg) {
    life_ -= dmg;
    if (auto* ani = GetComponent<engine::Animator>())
        ani->SetTrigger(life_ <= 0 ? "Die" : "Damaged");
}

void MonsterBlocker::DestroySelf() {
    if (blockerManager_)
        blockerManager_->DeleteBlocker(this);
    gameObject().Destroy();
}
