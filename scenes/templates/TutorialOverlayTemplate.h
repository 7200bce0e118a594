// The stage tutorial's overlay, hidden: four dimming panels that stop the pointer around the hole,
// the frame around the hole, the second marker, the bobbing finger, the caption (its text on a panel,
// the next button with its countdown and the skip button) and the TutorialUiManager that runs them.
#pragma once

namespace engine {
class Template;
}

class TutorialOverlayTemplate {
public:
    static constexpr const char* kName = "TutorialUi";
    // The finger picture's size, and where its tip is from the picture's centre (canvas units).
    static constexpr float kFingerSize = 128;
    static constexpr float kFingerTipX = -22;
    static constexpr float kFingerTipY = 28;

    static const engine::Template& Get();
};
