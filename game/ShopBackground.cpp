/*
 * Opens and closes the shop window and builds its grid of goods. Each opening runs Init, which
 * drops the old buttons, creates one for each row of the shop table and starts a routine that
 * keeps refreshing them. Building, refreshing and clearing share goodsList_, so the routine is
 * stopped before the buttons are destroyed.
 */
#include "game/ShopBackground.h"

#include <cassert>

#include "engine/core/Template.h"
#include "engine/core/Waits.h"
#include "engine/ui/GridLayout.h"
#include "game/GameManager.h"
#include "game/RewardAdsButton.h"
#include "game/ShopGoodsButton.h"

void ShopBackground::WindowShowHide(bool show) {
    assert(panel_ && "the shop window needs its panel");
    panel_->SetActive(show);
    if (show)
        Init();
    else
        StopAllRoutines();
}

bool ShopBackground::IsActive() const { return panel_ && panel_->activeInHierarchy(); }

void ShopBackground::Init() {
    Clear();
    if (rewardAdsButton_) {
        engine::Transform& t = rewardAdsButton_->transform();
        const engine::Vector3 at = t.localPosition();
        t.SetLocalPosition({0, at.y, at.z});
    }
    ArrangeGoods();
    StartRoutine(RefreshGoods());
}

void ShopBackground::Clear() {
    // Init can run again while the window is open; without this a second refresh loop would run
    // beside the first.
    StopAllRoutines();
    for (ShopGoodsButton* b : goodsList_)
        b->gameObject().Destroy();
    goodsList_.clear();
}

void ShopBackground::ArrangeGoods() {
    const auto& rows = GameManager::Instance()->Shop().ShopList();
    if (rows.empty() || !svContent_ || !goodsPref_)
        return;
    SetContentHeight(static_cast<int>(rows.size()));
    for (const ShopData& sd : rows) {
        engine::GameObject* go = engine::Instantiate(*goodsPref_, &svContent_->gameObject());
        go->SetActive(true);
        go->transform().SetLocalScale(engine::Vector3::One());
        auto* button = go->GetComponent<ShopGoodsButton>();
        assert(button && "the goods button template carries a ShopGoodsButton");
        button->Init(sd);
        goodsList_.push_back(button);
    }
    svContent_->Arrange();
}

void ShopBackground::SetContentHeight(int count) {
    if (!svContent_)
        return;
    // At least one column, so the division below never divides by zero.
    const int columns = std::max(1, svContent_->constraintCount);
    // Rounds up: 7 goods in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float height = static_cast<float>(rows) * (svContent_->cellSize.y + svContent_->spacing.y);
    svContent_->size.y = height;
    engine::Transform& t = svContent_->transform();
    // Moves the content down by half its height, so a height of 300 gives y = -150. For content
    // placed by its centre, the top edge then stays at 0 however many rows there are.
    t.SetLocalPosition({t.localPosition().x, -height / 2, t.localPosition().z});
}

engine::Routine ShopBackground::RefreshGoods() {
    // Gold can change while the window is open (a video pays): the goods follow.
    for (;;) {
        // The wait comes first because each button's Init has already refreshed it.
        co_await engine::WaitForSecondsRealtime(kRefreshInterval);
        for (ShopGoodsButton* b : goodsList_)
            b->Refresh();
    }
}
