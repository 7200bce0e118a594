// The shop window of the map and of the stage: the shop table's goods in a grid and the
// rewarded-video button that pays gold.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class GridLayout;
class Template;
}  // namespace engine
class RewardAdsButton;
class ShopGoodsButton;

class ShopBackground : public engine::Component {
public:
    static constexpr double kRefreshInterval = 0.2;  // seconds between two looks at the gold

    // The window's body (shown and hidden); the grid of goods; the template of one goods button.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetContent(engine::GridLayout* svContent, const engine::Template* goodsButton) {
        svContent_ = svContent;
        goodsPref_ = goodsButton;
    }
    void SetRewardAdsButton(RewardAdsButton* button) { rewardAdsButton_ = button; }

    void WindowShowHide(bool show);
    bool IsActive() const;
    void Init();
    void Clear();
    void ArrangeGoods();
    void SetContentHeight(int count);

    const std::vector<ShopGoodsButton*>& Goods() const { return goodsList_; }
    RewardAdsButton* RewardButton() const { return rewardAdsButton_; }
    engine::GameObject* Panel() const { return panel_; }

private:
    engine::Routine RefreshGoods();

    engine::GameObject* panel_ = nullptr;
    RewardAdsButton* rewardAdsButton_ = nullptr;
    engine::GridLayout* svContent_ = nullptr;
    const engine::Template* goodsPref_ = nullptr;
    std::vector<ShopGoodsButton*> goodsList_;
};
