// The turn's multiplier (2x, 3x, …) shown over a marked find, just above its points; nobody
// waits for its end.
#pragma once

namespace engine {
class Template;
}

class ScoreMultiEffectTemplate {
public:
    static constexpr const char* kName = "ScoreMultiEffect";
    static constexpr float kLength = 0.6f;  // seconds until its end is reported
    static constexpr float kZ = -3;           // in front of the cells and their effects

    static const engine::Template& Get();
};
