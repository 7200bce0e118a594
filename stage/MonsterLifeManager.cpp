/*
 * Holds the life count and mirrors it in the pips: Init sets both counts and the layout, and each
 * DecLife repaints.
 */
#include "stage/MonsterLifeManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/ResourceManager.h"
#include "stage/MonsterImageManager.h"

namespace {

void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace

void MonsterLifeManager::Init(int lifeCount) {
    assert(lifeGuage_[0] && lifeGuage_[1] && "the monster template wires both pips");
    // A count of 0 becomes 1 and a count of 5 becomes 2, matching the two pips wired.
    lifeCount_ = std::clamp(lifeCount, 1, kMaxLife);
    life_ = lifeCount_;
    SetLifeGuage();
    ShowLife();
}

void MonsterLifeManager::DecLife(int damage) {
    life_ -= damage;
    ShowLife();
}

// Reads life_, so it belongs right after Init has filled it, before any loss.
void MonsterLifeManager::SetLifeGuage() {
    if (life_ == 2) {
        SetLocalX(lifeGuage_[0]->transform(), -0.2f);
        SetLocalX(lifeGuage_[1]->transform(), 0.2f);
    } else if (life_ == 1) {
        lifeGuage_[1]->gameObject().SetActive(false);
        SetLocalX(lifeGuage_[0]->transform(), 0);
    }
}

void MonsterLifeManager::ShowLife() {
    const ResourceManager* rm = ResourceManager::Instance();
    const MonsterImageManager* images = rm ? rm->monsterImageManager_ : nullptr;
    for (int i = 0; i < kMaxLife; ++i) {
        engine::SpriteRenderer* pip = lifeGuage_[static_cast<std::size_t>(i)];
        // With 1 of 2 lives left both pips show, the first lit and the second dark; at 0 or below
        // both are hidden.
        pip->gameObject().SetActive(i < lifeCount_ && life_ > 0);
        if (images)
            pip->SetSprite(images->GetLifeCell(i < life_));
    }
}
