// The icon of goods dropped by a cleared cell, lifting off the board; its end reports the drop
// (EffectType_ItemDrop_Item, _Gold or _AddClickCount).
#pragma once

namespace engine {
class Template;
}

class ItemDropEffectTemplate {
public:
    static constexpr const char* kName = "ItemDropEffect";
    static constexpr float kLength = 0.6f;  // seconds until its end is reported
    static constexpr float kZ = -3;           // in front of the cells and their effects

    static const engine::Template& Get();
};
