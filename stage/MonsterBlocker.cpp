/*
 * Ties a monster's lives, pictures and position to its animator. GetDamage lowers the lives and
 * sets a trigger, and the messages hooked in the constructor carry on from there: back to rest,
 * the burst, or removal. SetParts must come before Init, which asserts the parts, and Init before
 * a slot is set, since it clears cellHolder_. Hops run beside this as a routine that moves the
 * transform.
 */
#include "stage/MonsterBlocker.h"

#include <cassert>

#include "board/CellHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/ResourceManager.h"
#include "stage/BlockerManager.h"
#include "stage/MonsterImageManager.h"
#include "stage/MonsterLifeManager.h"
#include "util/LogWrapper.h"

MonsterBlocker::MonsterBlocker() {
    OnMessage(std::string(kBackToIdle), [this](const engine::MessageArg&) { BackToIdle(); });
    // dieBurst_ is read when the message arrives, so hooking it before SetParts has run is fine.
    OnMessage(std::string(kPlayParticle), [this](const engine::MessageArg&) { dieBurst_->Play(); });
    OnMessage(std::string(kDestroySelf), [this](const engine::MessageArg&) { DestroySelf(); });
}

void MonsterBlocker::SetParts(engine::SpriteRenderer* body, MonsterLifeManager* lifeManager,
                              engine::Animator* animator, engine::ParticleSystem* dieBurst) {
    body_ = body;
    lifeManager_ = lifeManager;
    animator_ = animator;
    dieBurst_ = dieBurst;
}

void MonsterBlocker::Init(const BlockerData& bd) {
    assert(body_ && lifeManager_ && animator_ && dieBurst_ && "the monster template wires every part");
    blockerData_ = bd;
    ShowBody(false);
    lifeManager_->Init(bd.life_);
    cellHolder_ = nullptr;
}

int MonsterBlocker::Life() const { return lifeManager_->Life(); }

void MonsterBlocker::ShowBody(bool hurt) {
    const ResourceManager* rm = ResourceManager::Instance();
    if (const MonsterImageManager* images = rm ? rm->monsterImageManager_ : nullptr)
        body_->SetSprite(images->GetBlockerImage(Id(), hurt));
}

void MonsterBlocker::GetDamage(int dmg) {
    // A second cleared cell while "Die" plays would only restart the death.
    if (IsDying())
        return;
    assert(cellHolder_ && "a monster is hit through the slot it stands on");
    lifeManager_->DecLife(dmg);
    const int x = cellHolder_->X();
    const int y = cellHolder_->Y();
    LogWrapper::Instance().Logf(LogType::LT_Info, "MonsterBlocker hit id {0} at {1}:{2} life {3}", Id(), x, y, Life());
    ShowBody(true);
    // Life is read again after the loss: from 2 lives, a hit of 1 leaves 1 and plays "Damaged",
    // and the next leaves 0 and plays "Die".
    if (IsDying()) {
        LogWrapper::Instance().Logf(LogType::LT_Info, "MonsterBlocker die id {0} at {1}:{2}", Id(), x, y);
        animator_->SetTrigger(kDie);
    } else {
        animator_->SetTrigger(kDamaged);
    }
}

void MonsterBlocker::OnTap() {
    if (!IsDying())  // its death is not cut short
        animator_->SetTrigger(kBlock);
}

// Also puts back the normal picture that GetDamage swapped for the hurt frame.
void MonsterBlocker::BackToIdle() {
    ShowBody(false);
    animator_->Play(kIdle);
}

void MonsterBlocker::MoveTo(float x, float y) {
    if (!IsMoveable())
        return;
    // Two hops running at once would both write the position. The new one starts from wherever the
    // old one left the monster.
    StopRoutine(moving_);
    moving_ = StartRoutine(MoveRoutine(x, y));
}

engine::Routine MonsterBlocker::MoveRoutine(float ex, float ey) {
    const engine::Vector3 start = transform().position();
    const double startTime = engine::Time::time();
    // A hop with no change in x, straight up or down, counts as a move to the left.
    animator_->SetTrigger(ex - start.x <= 0 ? kMoveLeft : kMoveRight);
    for (;;) {
        co_await engine::WaitForSeconds(kMovingFrameDelay);
        // Progress follows the clock, not the number of steps, so a slow frame does not lengthen
        // the hop. At 0.2 s k is 0.4, so a hop from x 1 to x 2 stands at 1.4.
        const float elapsed = static_cast<float>(engine::Time::time() - startTime);
        if (elapsed >= kMovingTime) {
            // Lands exactly on the target, as the steps of 0.04 s do not divide 0.5 s evenly; z
            // stays as it was.
            transform().SetPosition({ex, ey, start.z});
            co_return;
        }
        const float k = elapsed / kMovingTime;
        transform().SetPosition({start.x + (ex - start.x) * k, start.y + (ey - start.y) * k, start.z});
    }
}

void MonsterBlocker::DestroySelf() {
    if (blockerManager_)
        blockerManager_->DeleteBlocker(this);
    // The slot is emptied only while it still holds this monster, so another one placed there is
    // kept.
    if (cellHolder_ && cellHolder_->blocker() == this)
        cellHolder_->SetBlocker(nullptr);
    gameObject().Destroy();
}
