// The flash on the star gauge when the score passes a star's mark; it removes itself.
#pragma once

namespace engine {
class Template;
}

class StarLineEffectTemplate {
public:
    static constexpr const char* kName = "StarLineEffect";
    static constexpr float kLength = 0.5f;  // seconds until its end is reported

    static const engine::Template& Get();
};
