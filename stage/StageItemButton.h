// One button of the item bar: the item's picture for its state, and for a counted item the units
// left or, with none left, the negative gold price of the next purchase beside a coin.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "stage/BaseItem.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

class StageItemButton : public engine::Component, public engine::PointerHandler {
public:
    // Template wiring.
    // counterBox holds the counter and the coin; a skill hides it for good.
    void SetParts(engine::Image* picture, engine::GameObject* counterBox, engine::Text* counter,
                  engine::GameObject* goldIcon) {
        picture_ = picture;
        counterBox_ = counterBox;
        counter_ = counter;
        goldIcon_ = goldIcon;
    }

    ItemID ID() const { return item_ ? item_->ID() : ItemID::Item_ID_None; }
    BaseItem* GetItem() const { return item_; }
    void Init(BaseItem* item);
    // True when the button shows a gold price.
    bool UpdateButton();
    bool UpdateCount();
    void UpdateButtonImage();

    // The press and the release (the button's click) of the player's finger.
    void ButtonDown();
    void ButtonUp();
    void OnPointerDown(const engine::PointerEventData&) override { ButtonDown(); }

private:
    engine::Image* picture_ = nullptr;
    engine::GameObject* counterBox_ = nullptr;
    engine::Text* counter_ = nullptr;
    engine::GameObject* goldIcon_ = nullptr;
    BaseItem* item_ = nullptr;  // owned by the bar's inventory
    std::array<const engine::Sprite*, static_cast<int>(ItemButtonState::ITS_MaxCount)> sprites_{};
};
