// Turns a click on its element (or world object) into the onClick handlers, for backgrounds and
// pictures that are not buttons.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

class PointerClickHandler : public engine::Component, public engine::PointerHandler {
public:
    std::vector<std::function<void()>> onClick;

    void OnPointerClick(const engine::PointerEventData&) override;
};
