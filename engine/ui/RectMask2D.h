// On an object with a UiElement: everything below it is drawn clipped to that element's rect, and
// the pointer does not hit a descendant outside it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectMask2D final : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
