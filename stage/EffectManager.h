// The shared number pictures and dropped-goods icons of the stage effects, looked up by value.
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "tables/GameTypes.h"

class EffectManager : public engine::Component {
public:
    using SpriteList = std::vector<const engine::Sprite*>;

    // Icons of dropped goods, indexed by the id within their goods type.
    SpriteList sprDropGoodsItemList;
    SpriteList sprDropGoodsUtilityList;
    SpriteList sprDropGoodsMoneyList;

    void SetScoreAddList(SpriteList list) { scoreAddList_ = std::move(list); }
    void SetScoreMultiplierList(SpriteList list) { scoreMultiplierList_ = std::move(list); }
    void SetClickCountAddList(SpriteList list) { clickCountAddList_ = std::move(list); }

    // Builds the value maps from the pictures' names ("500f", "3x", "2m"); run when it starts.
    void InitDictionaries();

    // The picture of exactly that value, or the shared error picture.
    const engine::Sprite* GetScoreAdd(int v) const { return Lookup(scoreAddDic_, v); }
    const engine::Sprite* GetScoreMulti(int v) const { return Lookup(scoreMultiDic_, v); }
    const engine::Sprite* GetTapDecrement(int v) const { return Lookup(clickCountAddDic_, v); }
    // The icon of goods id within its type, or the error picture.
    const engine::Sprite* GetCellOpenDropIcon(GoodsType gt, int id) const;

    const std::unordered_map<int, const engine::Sprite*>& ScoreAddDic() const { return scoreAddDic_; }
    const std::unordered_map<int, const engine::Sprite*>& ScoreMultiDic() const { return scoreMultiDic_; }
    const std::unordered_map<int, const engine::Sprite*>& ClickCountAddDic() const { return clickCountAddDic_; }

    // The resource holder's error picture (null without one).
    static const engine::Sprite* ErrorSprite();

protected:
    void Start() override { InitDictionaries(); }

private:
    static const engine::Sprite* Lookup(const std::unordered_map<int, const engine::Sprite*>& dic, int v);

    SpriteList scoreAddList_;
    SpriteList scoreMultiplierList_;
    SpriteList clickCountAddList_;
    std::unordered_map<int, const engine::Sprite*> scoreAddDic_;
    std::unordered_map<int, const engine::Sprite*> scoreMultiDic_;
    std::unordered_map<int, const engine::Sprite*> clickCountAddDic_;
};
