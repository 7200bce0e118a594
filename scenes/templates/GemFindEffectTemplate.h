// A revealed gem sparkles; its end ("DestroySelf") puts the cell back to rest
// (EffectType_Cell_GemMine), marked or not.
#pragma once

namespace engine {
class Template;
}

class GemFindEffectTemplate {
public:
    static constexpr const char* kName = "GemFindEffect";
    static constexpr float kLength = 0.4f;  // seconds until its end is reported

    static const engine::Template& Get();
};
