// The icon of goods dropped by a cleared cell: it pops up over the cell, then flies to where the
// goods go (the item's button, the gold, the clicks); its end reports the drop
// (EffectType_ItemDrop_Item, _Gold or _AddClickCount).
#pragma once

namespace engine {
class Template;
}

class ItemDropEffectTemplate {
public:
    static constexpr const char* kName = "ItemDropEffect";
    static constexpr float kPopSeconds = 0.3f;     // over the cell, before the flight
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kLength = 0.9f;        // seconds until its end is reported
    static constexpr float kZ = -3;               // in front of the cells and their effects

    static const engine::Template& Get();
};
