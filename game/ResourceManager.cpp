#include "game/ResourceManager.h"

#include "game/IconImageManager.h"

const engine::Sprite* ResourceManager::GetIconSprite(GoodsType gt, int id) const {
    const engine::Sprite* sprite = iconManager ? iconManager->GetIconSprite(gt, id) : nullptr;
    return sprite ? sprite : sprResourceError;
}
