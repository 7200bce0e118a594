// The row opener's and 3x3 opener's sweep over a cell; its end ("DestroySelf") lets the
// cell rest again (EffectType_Item_SafeOpen) and the item's cells open.
#pragma once

namespace engine {
class Template;
}

class SafeOpenEffectTemplate {
public:
    static constexpr const char* kName = "SafeOpenEffect";
    static constexpr float kLength = 0.3f;  // seconds until its end is reported

    static const engine::Template& Get();
};
