// The burst behind a big star of the brief and result windows as it lights; it removes itself.
#pragma once

namespace engine {
class Template;
}

class BigStarEffectTemplate {
public:
    static constexpr const char* kName = "BigStarEffect";
    static constexpr float kLength = 0.5f;  // seconds until its end is reported

    static const engine::Template& Get();
};
