// A monster standing on a board slot: its kind, its lives, the hop between slots and its death.
// The cell in its slot cannot be clicked; the monster loses a life whenever that cell is cleared.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "tables/BlockerData.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class BlockerManager;
class CellHolder;
class MonsterLifeManager;

class MonsterBlocker : public engine::Component {
public:
    enum class MoveType : int { moveable = 0, unmoveable = 1 };

    // The animator's states: the loop it rests in, and one per trigger.
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kBlock = "Block";
    static constexpr std::string_view kDamaged = "Damaged";
    static constexpr std::string_view kDie = "Die";
    static constexpr std::string_view kMoveLeft = "MoveLeft";
    static constexpr std::string_view kMoveRight = "MoveRight";
    // The messages its clips send: back to rest after a trigger, the burst of its death, and the
    // end of the death.
    static constexpr std::string_view kBackToIdle = "BackToIdle";
    static constexpr std::string_view kPlayParticle = "PlayParticle";
    static constexpr std::string_view kDestroySelf = "DestroySelf";
    // The hop: its length and the step of its movement, in seconds of game time.
    static constexpr float kMovingTime = 0.5f;
    static constexpr float kMovingFrameDelay = 0.04f;

    MonsterBlocker();

    // Template wiring, once.
    void SetParts(engine::SpriteRenderer* body, MonsterLifeManager* lifeManager, engine::Animator* animator,
                  engine::ParticleSystem* dieBurst);

    // Takes the kind: its picture and its lives (1 or 2).
    void Init(const BlockerData& bd);
    // Loses dmg lives: "Die" once they are gone, "Damaged" otherwise. A monster already dying
    // takes no more.
    void GetDamage(int dmg);
    // The player tapped its slot: it shows that it stands in the way ("Block").
    void OnTap();
    // Hops to world (x, y) over kMovingTime; its slot has changed already.
    void MoveTo(float x, float y);
    // Leaves its manager's list and its slot, and the board.
    void DestroySelf();

    int Id() const { return blockerData_.id_; }
    const BlockerData& Data() const { return blockerData_; }
    int Life() const;
    // Out of lives: "Die" plays and the monster leaves when it ends.
    bool IsDying() const { return Life() <= 0; }
    MoveType GetMoveType() const {
        return blockerData_.moveDistance_ > 0 ? MoveType::moveable : MoveType::unmoveable;
    }
    bool IsMoveable() const { return GetMoveType() == MoveType::moveable; }
    MonsterLifeManager* lifeManager() const { return lifeManager_; }
    engine::Animator* animator() const { return animator_; }

    // The slot it stands on; set when a slot takes it.
    CellHolder* cellHolder() const { return cellHolder_; }
    void SetCellHolder(CellHolder* holder) { cellHolder_ = holder; }
    BlockerManager* blockerManager() const { return blockerManager_; }
    void SetBlockerManager(BlockerManager* bm) { blockerManager_ = bm; }

private:
    engine::Routine MoveRoutine(float ex, float ey);
    void ShowBody(bool hurt);
    void BackToIdle();

    engine::SpriteRenderer* body_ = nullptr;
    MonsterLifeManager* lifeManager_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::ParticleSystem* dieBurst_ = nullptr;
    BlockerData blockerData_;
    CellHolder* cellHolder_ = nullptr;
    BlockerManager* blockerManager_ = nullptr;
    engine::RoutineHandle moving_;  // the hop under way; a new hop replaces it
};
