// The pause window of a stage: resume, or leave the stage through the handlers set in the scene.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class PauseWindow : public engine::Component {
public:
    // Run in order by the exit button; the stage scene adds MainBoard::OnExitGameButtonClick.
    std::vector<std::function<void()>> exitGameButtonClickEvent;

    // The window's body; this component's own object when none is set.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetButtons(engine::Button* resume, engine::Button* exit);

    void OnResumeButtonClick() { WindowShowHide(false); }
    void OnExitButtonClick();
    void WindowShowHide(bool show);
    bool IsActive() const;

private:
    engine::GameObject* Panel() const { return panel_ ? panel_ : &gameObject(); }

    engine::GameObject* panel_ = nullptr;
};
