/*
 * Mirrors one item on a button and passes presses on to it. UpdateCount may change the item's
 * state, and UpdateButtonImage picks the sprite by that state, so the count is updated first in
 * both Init and UpdateButton.
 */
#include "stage/StageItemButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Item.h"
#include "game/ResourceManager.h"

void StageItemButton::Init(BaseItem* item) {
    if (!item)
        return;
    item_ = item;
    if (item->IsSkill())
        counterBox_->SetActive(false);
    const ResourceManager* rm = ResourceManager::Instance();
    // One sprite per state value, fetched up front so that the picture can be looked up by state;
    // without a resource manager the entries are null.
    for (int s = 0; s < static_cast<int>(sprites_.size()); ++s)
        sprites_[static_cast<std::size_t>(s)] =
            rm ? rm->GetItemButtonSprite(item->ID(), s) : nullptr;
    UpdateCount();
    UpdateButtonImage();
}

bool StageItemButton::UpdateButton() {
    const bool showsPrice = UpdateCount();
    UpdateButtonImage();
    return showsPrice;
}

bool StageItemButton::UpdateCount() {
    if (!item_ || item_->IsSkill())
        return false;
    counterBox_->SetActive(true);
    auto set = [this](std::string s) {
        if (counter_->text() != s)
            counter_->SetText(std::move(s));
    };
    if (item_->Count() > 0) {
        // Units in stock lift a disabling made while gold was short; other states are kept.
        if (item_->State() == ItemButtonState::ITS_Disable)
            item_->SetState(ItemButtonState::ITS_Normal);
        set(std::to_string(item_->Count()));
        goldIcon_->SetActive(false);
        return false;
    }
    // Only an Item can name a next purchase; for another kind of BaseItem the text and coin stay
    // as they are.
    const auto* counted = dynamic_cast<const Item*>(item_);
    if (!counted)
        return false;
    const StageShopData* row = counted->NextPurchase();
    if (!row)
        return false;  // the last text stays
    set(std::to_string(-row->goldPrice_));
    goldIcon_->SetActive(true);
    // At a price of 50, 49 gold disables the item and 50 enables it again.
    if (GameManager::Instance()->Player().Gold() < row->goldPrice_)
        item_->SetState(ItemButtonState::ITS_Disable);
    else if (item_->State() == ItemButtonState::ITS_Disable)
        item_->SetState(ItemButtonState::ITS_Normal);
    return true;
}

void StageItemButton::UpdateButtonImage() {
    if (!item_)
        return;
    const engine::Sprite* s = sprites_[static_cast<std::size_t>(item_->State())];
    if (picture_->sprite() != s)
        picture_->SetSprite(s);
}

void StageItemButton::ButtonDown() {
    if (item_)
        item_->OnButtonDown();
}

void StageItemButton::ButtonUp() {
    if (item_)
        item_->OnButtonUp();
}
