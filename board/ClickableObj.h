// A clickable scene object that only traces its clicks, to follow input in the logs.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

class ClickableObj : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override;
    // The handler a button may call.
    void OnClickThis();
};
