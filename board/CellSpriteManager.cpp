/*
 * Picks pictures from lists the scene fills, testing the index first: a bad hint index ends at the
 * error picture, a bad mark index at the first mark.
 */
#include "board/CellSpriteManager.h"

namespace {

const engine::Sprite* Entry(const std::vector<const engine::Sprite*>& list, int num, const engine::Sprite* error) {
    // A hint of -3 arrives as index 2, while a hint of 0 would arrive as -1 and has to be caught
    // before the cast to an unsigned index.
    if (num < 0 || num >= static_cast<int>(list.size()))
        return error;
    return list[static_cast<std::size_t>(num)];
}

}  // namespace

const engine::Sprite* CellSpriteManager::GetCellSprite(CellSpriteType cs, int num) const {
    switch (cs) {
    case CellSpriteType::CS_Init: return sprInitCell;
    case CellSpriteType::CS_Empty: return sprEmptyCell;
    case CellSpriteType::CS_Opend: return sprOpenedCell;
    case CellSpriteType::CS_GemHint: return Entry(sprGemHint, num, sprError);
    case CellSpriteType::CS_MineHint: return Entry(sprMineHint, num, sprError);
    }
    return sprError;
}

const engine::Sprite* CellSpriteManager::GetCellItemSprite(ItemID itemId, int ct) const {
    (void)itemId;  // the picture follows what the mark shows, not which item made it
    if (sprItemCheckList.empty())
        return nullptr;
    if (ct < 0 || ct >= static_cast<int>(sprItemCheckList.size()))
        ct = 0;
    return sprItemCheckList[static_cast<std::size_t>(ct)];
}
