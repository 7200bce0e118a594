#include "stage/TutorialUiManager.h"

void TutorialUiManager::Init(MainBoard* mb, GameStageCanvas* canvas) {
    mainBoard_ = mb;
    uiCanvas_ = canvas;
    // No stage has tutorial steps yet: the overlay stays hidden and every input passes.
    active_ = false;
    Hide();
}

bool TutorialUiManager::InputEvent(const TutorialInput&) { return true; }

void TutorialUiManager::Show() { Overlay()->SetActive(true); }

void TutorialUiManager::Hide() { Overlay()->SetActive(false); }

void TutorialUiManager::Final() {
    active_ = false;
    Hide();
}
