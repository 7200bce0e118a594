// The rating prompt: yes remembers the answer and opens the store's page for rating; no counts
// one more refusal. Either way the window closes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RatingWindow : public engine::Component {
public:
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void OnYesButtonClick();
    void OnNoButtonClick();
    void WindowShowHide(bool show);
    bool IsActive() const;

private:
    engine::GameObject* panel_ = nullptr;
};
