/*
 * Looks up sprites by number, with bounds checks that yield null or a fallback picture. Goods
 * icons go through a map from goods type to list and stay null until it is built; shop and button
 * pictures index their lists directly.
 */
#include "game/IconImageManager.h"

void IconImageManager::SetIconLists(SpriteList items, SpriteList money, SpriteList utilities) {
    itemIconSpriteList_ = std::move(items);
    moneyIconSpriteList_ = std::move(money);
    utilityIconSpriteList_ = std::move(utilities);
    BuildDictionaries();
}

void IconImageManager::BuildDictionaries() {
    // The map holds addresses of the member lists, not copies, so later changes to a list show
    // without a rebuild.
    iconListDic_.clear();
    iconListDic_[GoodsType::GT_Item] = &itemIconSpriteList_;
    iconListDic_[GoodsType::GT_Money] = &moneyIconSpriteList_;
    iconListDic_[GoodsType::GT_Utility] = &utilityIconSpriteList_;
}

const engine::Sprite* IconImageManager::GetIconSprite(GoodsType gt, int id) const {
    auto it = iconListDic_.find(gt);
    if (it == iconListDic_.end() || id < 0 || static_cast<std::size_t>(id) >= it->second->size())
        return nullptr;
    return (*it->second)[static_cast<std::size_t>(id)];
}

const engine::Sprite* IconImageManager::GetShopGoodsIcon(int iconId) const {
    if (shopGoodsIconSpriteList_.empty())
        return nullptr;
    const bool inside = iconId >= 0 && static_cast<std::size_t>(iconId) < shopGoodsIconSpriteList_.size();
    return shopGoodsIconSpriteList_[inside ? static_cast<std::size_t>(iconId) : 0];
}

const engine::Sprite* IconImageManager::GetItemButtonSprite(ItemID id, int state) const {
    constexpr int kStates = 3;
    // Item 2 in state 1 gives (2 - 1) * 3 + 1 = 4. The state needs its own check, as state 3 would
    // land on the next item's first picture.
    const int at = (static_cast<int>(id) - 1) * kStates + state;
    if (static_cast<int>(id) < 1 || state < 0 || state >= kStates || at >= static_cast<int>(itemButtonSpriteList_.size()))
        return nullptr;
    return itemButtonSpriteList_[static_cast<std::size_t>(at)];
}
