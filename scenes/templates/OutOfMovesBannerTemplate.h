// The "out of moves" banner across the screen when the clicks run out; it is gone just before
// the click sale window opens (1.5 s later).
#pragma once

namespace engine {
class Template;
}

class OutOfMovesBannerTemplate {
public:
    static constexpr const char* kName = "OutOfMovesBanner";
    static constexpr float kLength = 1.4f;  // seconds until it removes itself

    static const engine::Template& Get();
};
