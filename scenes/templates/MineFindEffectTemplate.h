// A marked mine is defused; its end ("DestroySelf") puts the cell back to rest
// (EffectType_Cell_GemMine).
#pragma once

namespace engine {
class Template;
}

class MineFindEffectTemplate {
public:
    static constexpr const char* kName = "MineFindEffect";
    static constexpr float kLength = 0.4f;  // seconds until its end is reported

    static const engine::Template& Get();
};
