// The mine warning that flashes over the screen when an unmarked mine or a wrong mark opens. It is
// built once into the stage screen and replayed: its clip "MineWarning" ends with "DestroySelf",
// which reports EffectType_GameStage_MineWarning to the screen and leaves the banner in place.
#pragma once

namespace engine {
class Template;
}

class MineWarningBannerTemplate {
public:
    static constexpr const char* kName = "MineWarning";
    static constexpr const char* kState = "MineWarning";
    static constexpr float kLength = 0.8f;

    static const engine::Template& Get();
};
