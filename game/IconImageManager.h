// The goods icons (items, money, utilities) by goods type and id, for reward icons and prices.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "tables/GameTypes.h"

namespace engine {
struct Sprite;
}

class IconImageManager : public engine::Component {
public:
    using SpriteList = std::vector<const engine::Sprite*>;

    SpriteList itemIconSpriteList_;     // by ItemID value, 6 entries
    SpriteList moneyIconSpriteList_;    // by MoneyID value
    SpriteList utilityIconSpriteList_;  // by UtilityID value, 4 entries
    // The item bar's button pictures: three states (normal, selected, disabled) per item from
    // Item_ID_Check on, at (id - 1) * 3 + state.
    SpriteList itemButtonSpriteList_;
    // The shop's goods icons, by a shop row's icon number.
    SpriteList shopGoodsIconSpriteList_;

    // Sets the three lists and builds the lookup at once, so a holder filled before its first
    // frame already answers.
    void SetIconLists(SpriteList items, SpriteList money, SpriteList utilities);

    // Entry `id` of the icons of `gt`; null when the type has no icons or `id` is out of range.
    const engine::Sprite* GetIconSprite(GoodsType gt, int id) const;
    // Entry `iconId` of the shop's icons; entry 0 for a number outside the list (null for no list).
    const engine::Sprite* GetShopGoodsIcon(int iconId) const;
    // Null for an id or state without a picture.
    const engine::Sprite* GetItemButtonSprite(ItemID id, int state) const;

protected:
    void Start() override { BuildDictionaries(); }

private:
    void BuildDictionaries();

    std::map<GoodsType, const SpriteList*> iconListDic_;
};
