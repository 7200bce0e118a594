// Scene 3, the result screen: on a 720 x 1280 canvas the stage number, the success or failure
// banner, the big stars, the counting score with its detail panel, the reward icons and the map,
// replay and next buttons, with a fade in and a fade out.
#pragma once

class ResultSceneBuilder {
public:
    static constexpr const char* kCanvasName = "Result Canvas";
    static constexpr const char* kMapButtonName = "MapButton";
    static constexpr const char* kReplayButtonName = "ReplayButton";
    static constexpr const char* kNextButtonName = "NextButton";
    static constexpr const char* kShareButtonName = "ShareButton";
    static constexpr const char* kRateButtonName = "RateButton";
    static constexpr const char* kInfoButtonName = "InfoButton";
    static constexpr const char* kScoreFxState = "ScoreFx";
    // The next button's idle bounce, every 5 to 10 s while it can be pressed.
    static constexpr const char* kNextIdleState = "Bounce";
    static constexpr float kNextIdleLength = 0.6f;

    static void Build();
};
