// The 1000 points of a gem or mine found beyond the goal, popping at its counter during the
// end tally; its end hands the points to the score display (EffectType_Cell_ScoreAdd).
#pragma once

namespace engine {
class Template;
}

class SurplusScoreEffectTemplate {
public:
    static constexpr const char* kName = "SurplusScoreEffect";
    static constexpr float kPopSeconds = 0.3f;     // where it was won, before the flight
    static constexpr float kFlightSeconds = 0.45f;  // to the score display, where it lands
    static constexpr float kLength = 0.8f;          // seconds until its end is reported
    static constexpr float kZ = -3;                 // in front of the cells and their effects

    static const engine::Template& Get();
};
