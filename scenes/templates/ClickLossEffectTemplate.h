// The clicks an exploded mine or a wrong mark cost (1m, 2m, …), sinking as they fade; its end
// reports EffectType_ClickCount_Dec.
#pragma once

namespace engine {
class Template;
}

class ClickLossEffectTemplate {
public:
    static constexpr const char* kName = "ClickLossEffect";
    static constexpr float kLength = 0.6f;  // seconds until its end is reported
    static constexpr float kZ = -3;           // in front of the cells and their effects

    static const engine::Template& Get();
};
