// A picture on a canvas: a sprite tinted by a colour, filled from the left up to fillAmount.
#pragma once
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Image : public UiElement {
public:
    enum class Type : int { Simple = 0, Sliced = 1 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float a) { color_.a = a; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0 … 1.
    void SetFillAmount(float amount);
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // size = the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

private:
    const Sprite* sprite_ = nullptr;  // none draws the colour alone
    Color color_;
    float fillAmount_ = 1;  // 0 … 1
    Type type_ = Type::Simple;
};

}  // namespace engine
