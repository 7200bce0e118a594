/*
 * Tells the tutorial UI that a new turn has begun, if there is one, and requests InputWait at the
 * next update whether or not a tutorial exists.
 */
#include "board/states/StateTutorial.h"

#include "stage/GameStageCanvas.h"
#include "stage/TutorialUiManager.h"

void MainBoard::StateTutorial::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::Tutorial);
}

void MainBoard::StateTutorial::SsBegin() {
    if (GameStageCanvas* canvas = owner_->uiCanvas_)
        if (TutorialUiManager* tutorial = canvas->TutorialUi())
            tutorial->OnTutorialStateBegin();
}

void MainBoard::StateTutorial::SsUpdate() { owner_->ChangeState(StageState::InputWait); }
