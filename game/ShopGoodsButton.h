// One goods button of the shop: the row's icon, name and price; a touch buys it (the button's own
// sound clicks). Goods that cannot
// be bought now (too little gold, or click counts outside a stage) show why and take no touch.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct ShopData;

class ShopGoodsButton : public engine::Component {
public:
    static constexpr double kBoughtSeconds = 1.2;  // how long "bought" shows after a purchase

    void SetParts(engine::Button* button, engine::Image* icon, engine::Text* name, engine::Text* price,
                  engine::Text* reason);

    void Init(const ShopData& sd);
    // The state for the gold held now.
    void Refresh();
    void OnButtonClick();

    int GoodsId() const { return goodsId_; }
    // The text key of why the goods cannot be bought now; empty when they can.
    const std::string& BlockedReason() const { return blocked_; }
    bool Interactable() const;

private:
    engine::Routine ShowBought();

    engine::Button* button_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* price_ = nullptr;
    engine::Text* reason_ = nullptr;
    int goodsId_ = 0;
    std::string blocked_;
    engine::RoutineHandle bought_;
};
