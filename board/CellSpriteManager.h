// The table of cell pictures: closed, opened, empty, the hint numbers and the item marks.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "tables/GameTypes.h"

namespace engine {
struct Sprite;
}

enum class CellSpriteType : int { CS_Init = 0, CS_Empty = 1, CS_Opend = 2, CS_GemHint = 3, CS_MineHint = 4 };

class CellSpriteManager : public engine::Component {
public:
    // For a hint kind, num is the list index (hint − 1 for gems, −hint − 1 for mines); a bad index
    // or kind gives sprError.
    const engine::Sprite* GetCellSprite(CellSpriteType cs, int num) const;
    // Entry ct of the mark pictures; an index outside the list gives entry 0 (none for an empty list).
    const engine::Sprite* GetCellItemSprite(ItemID itemId, int ct) const;

    // Set by the scene.
    const engine::Sprite* sprInitCell = nullptr;
    const engine::Sprite* sprOpenedCell = nullptr;
    const engine::Sprite* sprEmptyCell = nullptr;
    const engine::Sprite* sprGem = nullptr;
    const engine::Sprite* sprMine = nullptr;
    std::vector<const engine::Sprite*> sprItemCheckList;
    std::vector<const engine::Sprite*> sprGemHint;   // hints +1 … +8
    std::vector<const engine::Sprite*> sprMineHint;  // hints −1 … −8
    const engine::Sprite* sprError = nullptr;
};
