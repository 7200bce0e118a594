// The offer of extra clicks (and other goods) for gold when a stage runs out of clicks; each
// purchase in a stage makes the next offer larger.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tables/RewardData.h"

class ClickCountSaleTable;
class RewardIcon;
class GameStageItemManager;
class MainBoard;

class ClickCountSaleWindow : public engine::Component {
public:
    enum class SaleType : int { ST_ClickCount = 0, ST_MineScope = 1 };

    void SetBoard(MainBoard* board) { mainBoard_ = board; }
    void SetItemManager(GameStageItemManager* items) { itemManager_ = items; }
    // The window's body; this component's own object when none is set.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetClickCountIcon(RewardIcon* icon) { clickCountIcon_ = icon; }
    void SetRewardIcon(const engine::Template* icon, engine::GameObject* rewardBack) {
        rewardIconPref_ = icon;
        rewardBack_ = rewardBack;
    }
    void SetPriceText(engine::Text* price) { priceText_ = price; }
    // What shows when the gold does not reach the price: the reason and the ways to more gold.
    void SetNoGoldPanel(engine::GameObject* panel) { noGold_ = panel; }
    // Buttons are hooked to the buy and close handlers.
    void SetButtons(engine::Button* buy, engine::Button* close);
    // The offer's rows; the game manager's table when none is set.
    void SetSaleTable(const ClickCountSaleTable* table) { saleTable_ = table; }

    void OpenWindow(int stage);
    void SetRewardData();
    void DisplayRewardData();
    void ClearSaleItem();
    void CloseWindow();
    void OnBuyButtonClick();
    void OnCloseButtonClick();
    void BuySuccess();
    void WindowShowHide(bool show);
    bool IsActive() const;

    int PriceSum() const { return priceSum_; }
    bool ShowsNoGold() const { return noGold_ && noGold_->activeSelf(); }
    const std::optional<RewardData>& ClickCount() const { return clickCount_; }
    const std::vector<RewardData>& RewardList() const { return rdList_; }
    const std::vector<engine::GameObject*>& SaleItems() const { return curSaleItemList_; }

private:
    engine::GameObject* Panel() const { return panel_ ? panel_ : &gameObject(); }
    void Report(bool sold, int addClickCount);
    // The icon's RewardIcon shows the goods; false (and one line) for an icon without one.
    static bool ShowReward(engine::GameObject& icon, const RewardData& rd);

    MainBoard* mainBoard_ = nullptr;
    GameStageItemManager* itemManager_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    RewardIcon* clickCountIcon_ = nullptr;  // the extra clicks
    const engine::Template* rewardIconPref_ = nullptr;
    engine::Button* buyBtn_ = nullptr;
    engine::Text* priceText_ = nullptr;
    engine::GameObject* rewardBack_ = nullptr;  // parent of the other icons
    engine::GameObject* noGold_ = nullptr;
    const ClickCountSaleTable* saleTable_ = nullptr;
    int priceSum_ = 0;
    std::vector<engine::GameObject*> curSaleItemList_;  // made by this window, under rewardBack_
    std::optional<RewardData> clickCount_;
    std::vector<RewardData> rdList_;
};
