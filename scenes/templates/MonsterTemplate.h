// The monster every stage with monsters copies: its picture over the cell (over the cell's marks
// and effects, under the score numbers), the pips of its lives above it, the clips of its triggers
// (a breathing rest, a flash and shake when hit, a jump for the hop, a pop and fade for its death
// with a puff of bits) and the MonsterBlocker that drives them.
#pragma once

#include "scenes/templates/EffectClip.h"

namespace engine {
class Template;
}

class MonsterTemplate {
public:
    static constexpr const char* kName = "Monster";
    // Its picture's size in world units: a little inside the cell (CellTemplate::kScale), so the
    // slot's frame still shows.
    static constexpr float kScale = 0.5f;
    static constexpr float kZ = -0.5f;  // in front of the cells
    static constexpr int kOrderBody = EffectClip::kOrderCellEffect + 1;
    static constexpr int kOrderPips = kOrderBody + 1;
    static_assert(kOrderPips < EffectClip::kOrderNumber, "score numbers stay on top of monsters");

    static constexpr float kIdleLength = 1.6f;  // one breath
    static constexpr float kHitLength = 0.4f;
    static constexpr float kBlockLength = 0.35f;
    static constexpr float kDieLength = 0.5f;  // until it leaves the board
    static constexpr float kBurstAt = 0.1f;

    static const engine::Template& Get();
};
