/*
 * Shows one tip, then asks for the change from map to stage. Init fills the parts and starts the
 * timer, whose end calls GoGameStage.
 */
#include "stage/TipWindow.h"

#include "engine/core/Waits.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "tables/UiTranslator.h"

void TipWindow::Init(const BriefingData& tip) {
    // An empty key leaves the earlier picture in place, and likewise the text below.
    if (tipImage_ && !tip.imageKey_.empty())
        if (const ResourceManager* rm = ResourceManager::Instance())
            tipImage_->SetSprite(rm->GetTutorialSprite(tip.imageKey_));
    if (tipText_ && !tip.textKey_.empty())
        tipText_->SetText(UiTranslator::GetString(tip.textKey_));
    // A second Init restarts the display time; without the stop both timers would ask for the
    // scene change.
    if (timer_.Running())
        StopRoutine(timer_);
    timer_ = StartRoutine(GoAfterDisplay());
}

engine::Routine TipWindow::GoAfterDisplay() {
    co_await engine::WaitForSeconds(kDisplaySec);
    GoGameStage();
}

void TipWindow::GoGameStage() {
    GameManager::Instance()->ChangeScene(SceneState::SS_StageMap, SceneState::SS_GameStage);
}

void TipWindow::WindowShowHide(bool show) { (panel_ ? panel_ : &gameObject())->SetActive(show); }

bool TipWindow::IsActive() const { return (panel_ ? panel_ : &gameObject())->activeSelf(); }
