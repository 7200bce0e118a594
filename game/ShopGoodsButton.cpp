/*
 * Shows one row of the shop table and buys it on a click. SetParts must run before Init, because
 * the parts are used without null checks. Init keeps only the goods id; Refresh looks the row up
 * again by it and sets blocked_, which decides both whether the button takes clicks and which
 * reason is shown. After a purchase ShowBought holds the reason text for a while.
 */
#include "game/ShopGoodsButton.h"

#include "engine/core/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "tables/ShopTable.h"
#include "tables/UiTranslator.h"
#include "util/UtilityFunctions.h"

namespace {
constexpr const char* kStageOnly = "shop.stageonly";
constexpr const char* kNoGold = "shop.nogold";
constexpr const char* kBought = "shop.bought";
}  // namespace

void ShopGoodsButton::SetParts(engine::Button* button, engine::Image* icon, engine::Text* name, engine::Text* price,
                               engine::Text* reason) {
    button_ = button;
    icon_ = icon;
    name_ = name;
    price_ = price;
    reason_ = reason;
    button_->AddListener([this] { OnButtonClick(); });
}

void ShopGoodsButton::Init(const ShopData& sd) {
    goodsId_ = sd.goodsId;
    icon_->SetSprite(ResourceManager::Instance()->GetShopGoodsIcon(sd.iconId));
    // The name is a text key; its translator renews it when the language changes.
    if (auto* t = name_->GetComponent<UiTranslator>()) {
        t->SetKeyString(sd.name_);
        t->Translate();
    } else {
        name_->SetText(UiTranslator::GetString(sd.name_));
    }
    price_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(sd.price));
    Refresh();
}

void ShopGoodsButton::Refresh() {
    GameManager* gm = GameManager::Instance();
    const ShopData* sd = gm->Shop().GetShopDataByGoodsID(goodsId_);
    // The order picks the message: goods that cannot be granted now say so even when gold is short
    // too. A missing row or another currency gets the same text. Gold equal to the price is
    // enough.
    if (!sd || sd->moneyId != MoneyID::Money_ID_Gold || !gm->CanGrantGoods(sd->type, sd->idValue))
        blocked_ = kStageOnly;
    else if (gm->Player().Gold() < sd->price)
        blocked_ = kNoGold;
    else
        blocked_.clear();
    button_->interactable = blocked_.empty();
    // While the purchase message shows, the button's state is renewed but the text is left alone.
    if (bought_.Running())
        return;
    reason_->SetText(blocked_.empty() ? std::string() : UiTranslator::GetString(blocked_));
}

bool ShopGoodsButton::Interactable() const { return button_->interactable; }

void ShopGoodsButton::OnButtonClick() {
    if (!GameManager::Instance()->BuyGoodsInShop(goodsId_)) {
        Refresh();
        return;
    }
    // A second purchase within the 1.2 seconds restarts the message; the earlier wait would
    // otherwise end it too soon.
    StopRoutine(bought_);
    bought_ = StartRoutine(ShowBought());
    Refresh();
}

engine::Routine ShopGoodsButton::ShowBought() {
    reason_->SetText(UiTranslator::GetString(kBought));
    co_await engine::WaitForSecondsRealtime(kBoughtSeconds);
    // Dropped before Refresh, which would otherwise take the message as still showing and leave it
    // up.
    bought_ = {};
    Refresh();
}
