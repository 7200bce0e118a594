#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN reads as empty rather than poisoning the drawing.
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0;
}

void Image::SetNativeSize() {
    if (sprite_)
        size = {static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)};
}

}  // namespace engine
