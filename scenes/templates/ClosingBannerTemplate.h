// The banner that closes a stage as its end begins; it removes itself.
#pragma once

namespace engine {
class Template;
}

class ClosingBannerTemplate {
public:
    static constexpr const char* kName = "ClosingBanner";
    static constexpr float kLength = 1.0f;  // seconds until it removes itself

    static const engine::Template& Get();
};
