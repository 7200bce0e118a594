// An unmarked mine blows up; its end ("DestroySelf") puts the cell back to rest
// (EffectType_Cell_GemMine).
#pragma once

namespace engine {
class Template;
}

class MineBoomEffectTemplate {
public:
    static constexpr const char* kName = "MineBoomEffect";
    static constexpr float kLength = 0.4f;  // seconds until its end is reported

    static const engine::Template& Get();
};
