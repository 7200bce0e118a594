// One stage's button on the map: the base picture (hit by the pointer), the current-stage frame,
// the number, the lock, the stars and the arrow to the next stage.
#pragma once

namespace engine {
class Template;
}

class StageShortcutTemplate {
public:
    static constexpr const char* kName = "StageShortcut";
    static constexpr float kWidth = 132;  // canvas units; the map spaces its shortcuts by them
    static constexpr float kHeight = 132;
    // The current-stage frame's idle clip, played every 5 to 10 s.
    static constexpr const char* kIdleState = "Glow";
    static constexpr float kIdleLength = 0.8f;

    static const engine::Template& Get();
};
