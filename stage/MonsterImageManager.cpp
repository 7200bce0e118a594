/*
 * Looks pictures up by kind or pip state, with the error picture standing in for a missing one.
 */
#include "stage/MonsterImageManager.h"

#include "game/ResourceManager.h"

namespace {

const engine::Sprite* OrError(const engine::Sprite* sprite) {
    if (sprite)
        return sprite;
    const ResourceManager* rm = ResourceManager::Instance();
    // Still null when there is no resource holder or it has no error picture.
    return rm ? rm->sprResourceError : nullptr;
}

}  // namespace

const engine::Sprite* MonsterImageManager::GetBlockerImage(int id, bool hurt) const {
    const std::vector<const engine::Sprite*>& list = hurt ? monsterHitImageList_ : monsterImageList_;
    // Kinds count from 1: with three pictures, ids 1 to 3 map to entries 0 to 2, and 0 or 4 falls
    // back.
    if (id < 1 || id > static_cast<int>(list.size()))
        return OrError(nullptr);
    return OrError(list[static_cast<std::size_t>(id - 1)]);
}

const engine::Sprite* MonsterImageManager::GetLifeCell(bool enabled) const {
    return OrError(monsterLifeCells_[enabled ? 1 : 0]);
}
