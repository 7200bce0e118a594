// The screen fades: a dark panel over the whole screen that fades away as a scene opens, and one
// that darkens before the next scene loads. Both stop the pointer while they are shown.
#pragma once

namespace engine {
class GameObject;
}

class FadeTemplate {
public:
    static constexpr const char* kFadeInName = "FadeIn";
    static constexpr const char* kFadeOutName = "FadeOut";
    static constexpr float kLength = 0.3f;  // seconds, each way

    // Shown and playing "FadeIn" (alpha 1 -> 0); hides itself at the end (FadeIn).
    static engine::GameObject* FadeInPanel(engine::GameObject* canvasObj);
    // Hidden, with a FadeInOut. Show it, set its next scene and play "FadeOut" (alpha 0 -> 1); at the
    // end the scene changes.
    static engine::GameObject* FadeOutPanel(engine::GameObject* canvasObj);
};
