/*
 * Serves the star and arrow pictures by index and gives null for a count or direction outside its
 * array, so a bad index never reads past the end.
 */
#include "game/StageMapImageManager.h"

const engine::Sprite* StageMapImageManager::GetStarCountImage(int starCount) const {
    if (starCount < 0 || starCount >= static_cast<int>(starSprArr_.size()))
        return nullptr;
    return starSprArr_[static_cast<std::size_t>(starCount)];
}

const engine::Sprite* StageMapImageManager::GetArrowImage(ArrowDirection ad) const {
    const int i = static_cast<int>(ad);
    if (i < 0 || i >= static_cast<int>(arrowSprArr_.size()))
        return nullptr;
    return arrowSprArr_[static_cast<std::size_t>(i)];
}
