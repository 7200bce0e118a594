/*
 * Forwards each picture lookup to the holder that has it and falls back to sprResourceError both
 * when the holder is not set yet and when it finds nothing. The result is still null while
 * sprResourceError itself is unset, so a caller that runs before the scene has wired the holders
 * must expect that.
 */
#include "game/ResourceManager.h"

#include "game/IconImageManager.h"
#include "game/TutorialImageManager.h"

const engine::Sprite* ResourceManager::GetIconSprite(GoodsType gt, int id) const {
    const engine::Sprite* sprite = iconManager ? iconManager->GetIconSprite(gt, id) : nullptr;
    return sprite ? sprite : sprResourceError;
}

const engine::Sprite* ResourceManager::GetShopGoodsIcon(int iconId) const {
    const engine::Sprite* sprite = iconManager ? iconManager->GetShopGoodsIcon(iconId) : nullptr;
    return sprite ? sprite : sprResourceError;
}

const engine::Sprite* ResourceManager::GetItemButtonSprite(ItemID id, int state) const {
    const engine::Sprite* sprite = iconManager ? iconManager->GetItemButtonSprite(id, state) : nullptr;
    return sprite ? sprite : sprResourceError;
}

const engine::Sprite* ResourceManager::GetTutorialSprite(std::string_view imgName) const {
    const engine::Sprite* sprite = tutorialImageManager_ ? tutorialImageManager_->GetTutorialSprite(imgName) : nullptr;
    return sprite ? sprite : sprResourceError;
}
