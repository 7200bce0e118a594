// The switch item's flash on a marked cell: the clip starts the sparks early ("PlayParticle" 0,
// which at once lets the cell rest again, EffectType_Item_Switch) and later waits for them to die
// ("CheckParticleEnd"), when the effect goes.
#pragma once

namespace engine {
class Template;
}

class SwitchEffectTemplate {
public:
    static constexpr const char* kName = "SwitchEffect";
    static constexpr float kParticleAt = 0.05f;   // "PlayParticle" 0
    static constexpr float kCheckEndAt = 0.3f;    // "CheckParticleEnd"
    static constexpr float kSparkSeconds = 0.35f; // the sparks' life

    static const engine::Template& Get();
};
