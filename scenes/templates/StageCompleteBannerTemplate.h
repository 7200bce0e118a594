// The "stage complete" banner over the whole screen; its end ("DestroySelf") reports
// EffectType_GameStage_StageComplete to the screen.
#pragma once

namespace engine {
class Template;
}

class StageCompleteBannerTemplate {
public:
    static constexpr const char* kName = "StageCompleteBanner";
    static constexpr float kLength = 1.5f;  // seconds until it removes itself

    static const engine::Template& Get();
};
