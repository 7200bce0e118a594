// The pips over a monster: one per life it starts with, lit while that life is left, all gone once
// the monster is out of lives.
#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class MonsterLifeManager : public engine::Component {
public:
    static constexpr int kMaxLife = 2;

    // Template wiring: the pips, left to right.
    void SetPips(std::array<engine::SpriteRenderer*, kMaxLife> pips) { lifeGuage_ = pips; }

    // Clamps lifeCount to 1 … kMaxLife, lays the pips out for it and lights them all.
    void Init(int lifeCount);
    void DecLife(int damage);
    // Two lives: pips at local x -0.2 and 0.2; one life: pip 0 alone at 0, pip 1 hidden.
    void SetLifeGuage();

    int Life() const { return life_; }
    const std::array<engine::SpriteRenderer*, kMaxLife>& Pips() const { return lifeGuage_; }

private:
    // Each laid-out pip lit or dark by the lives left; none while dying.
    void ShowLife();

    std::array<engine::SpriteRenderer*, kMaxLife> lifeGuage_{};
    int life_ = 1;       // lives left; 0 or less once dying
    int lifeCount_ = 1;  // lives at the start, 1 … kMaxLife: the pips laid out
};
