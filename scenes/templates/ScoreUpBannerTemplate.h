// The final score-up of a won stage: a copy of the score that swells over the score display. Built
// once into the score display; the score manager plays its clip "ScoreUp", whose end
// ("DestroySelf") reports EffectType_GameStage_ScoreUp to the screen, which then ends the stage.
#pragma once

namespace engine {
class Template;
}

class ScoreUpBannerTemplate {
public:
    static constexpr const char* kName = "ScoreFx";
    static constexpr const char* kState = "ScoreUp";
    static constexpr float kLength = 0.8f;  // short: the result screen shows the score next

    static const engine::Template& Get();
};
