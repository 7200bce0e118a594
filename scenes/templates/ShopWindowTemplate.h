// The shop window (map and stage): the rewarded-video button over a grid of the shop's goods.
#pragma once

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class RewardAdsButton;
class ShopBackground;

class ShopWindowTemplate {
public:
    static constexpr const char* kName = "ShopWindow";
    static constexpr const char* kGoodsName = "ShopGoods";

    // Builds the window under the canvas; hidden.
    static ShopBackground* Build(engine::GameObject* canvasObj);
    // The rewarded-video button (the shop's, and the click sale's when the gold is short).
    static RewardAdsButton* VideoButton(engine::GameObject* parent, float x, float y, float width);
    // One goods button.
    static const engine::Template& Goods();
};
