#include "stage/PauseWindow.h"

void PauseWindow::SetButtons(engine::Button* resume, engine::Button* exit) {
    if (resume)
        resume->AddListener([this] { OnResumeButtonClick(); });
    if (exit)
        exit->AddListener([this] { OnExitButtonClick(); });
}

void PauseWindow::OnExitButtonClick() {
    // A copy: a handler may end the scene and this window with it.
    const auto handlers = exitGameButtonClickEvent;
    for (const auto& h : handlers)
        if (h)
            h();
}

void PauseWindow::WindowShowHide(bool show) { Panel()->SetActive(show); }

bool PauseWindow::IsActive() const { return Panel()->activeSelf(); }
