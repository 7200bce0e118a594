// Points popping up where they were won (a cleared cell, a gem, a grade); its end
// ("DestroySelf") hands the points to the score display (EffectType_Cell_ScoreAdd).
#pragma once

namespace engine {
class Template;
}

class ScoreAddEffectTemplate {
public:
    static constexpr const char* kName = "ScoreAddEffect";
    static constexpr float kLength = 0.6f;  // seconds until its end is reported
    static constexpr float kZ = -3;           // in front of the cells and their effects

    static const engine::Template& Get();
};
