// The stage tutorial's overlay. Until stage tutorials arrive it never runs: every input passes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "stage/TutorialInput.h"

class GameStageCanvas;
class MainBoard;

class TutorialUiManager : public engine::Component {
public:
    // The dimming overlay; this component's own object when none is set.
    void SetOverlay(engine::GameObject* overlay) { overlay_ = overlay; }

    void Init(MainBoard* mb, GameStageCanvas* canvas);
    // Called by the board's Tutorial state every turn.
    void OnTutorialStateBegin() {}
    // True lets the input through.
    bool InputEvent(const TutorialInput& input);

    bool IsActive() const { return active_; }
    // A step is shown now.
    bool IsShown() const { return false; }
    void Show();
    void Hide();
    void Final();

private:
    engine::GameObject* Overlay() const { return overlay_ ? overlay_ : &gameObject(); }

    MainBoard* mainBoard_ = nullptr;
    GameStageCanvas* uiCanvas_ = nullptr;
    engine::GameObject* overlay_ = nullptr;
    bool active_ = false;
};
