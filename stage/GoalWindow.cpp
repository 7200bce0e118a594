/*
 * Lays out the stage's goals and closes the window into the first turn. Init places one line per
 * positive goal and starts the timer; the body's button and the timer both end in OnClickPanel.
 * There the active flag of the body decides which came first, so the state change is made once per
 * showing.
 */
#include "stage/GoalWindow.h"

#include "board/MainBoard.h"
#include "engine/core/Waits.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "util/TextFormat.h"
#include "util/UtilityFunctions.h"

void GoalWindow::SetBackPanel(engine::GameObject* body) {
    backPanel_ = body;
    if (body)
        if (auto* button = body->GetComponent<engine::Button>())
            button->AddListener([this] { OnClickPanel(); });
}

void GoalWindow::Init(int score, int gem, int mine) {
    // One more than the goals shown, which leaves a gap at the bottom as well as the top. With a
    // score and a gem goal, n is 3 and the step is 290 / 3, about 96.7, so the lines sit at y 3.3
    // and -93.3.
    const int n = 1 + (score > 0 ? 1 : 0) + (gem > 0 ? 1 : 0) + (mine > 0 ? 1 : 0);
    const float step = (maxY_ - minY_) / static_cast<float>(n);
    int k = 0;
    auto line = [&](engine::Text* text, int value, std::string shown) {
        if (!text)
            return;
        if (value <= 0) {
            text->gameObject().SetActive(false);
            return;
        }
        // Counts shown lines only, so a hidden goal leaves no hole between the others.
        ++k;
        text->gameObject().SetActive(true);
        text->SetText(std::move(shown));
        engine::Vector3 p = text->transform().localPosition();
        p.y = maxY_ - step * static_cast<float>(k);
        text->transform().SetLocalPosition(p);
    };
    line(score_, score, UtilityFunctions::ConvIntToCommaFormatNumber(score));
    line(gem_, gem, TextFormat::Format("{0}", gem));
    line(mine_, mine, TextFormat::Format("{0}", mine));
    // An earlier countdown still running would otherwise close the newly filled window too soon.
    if (timer_.Running())
        StopRoutine(timer_);
    timer_ = StartRoutine(CloseTimer());
}

engine::Routine GoalWindow::CloseTimer() {
    co_await engine::WaitForSeconds(GameManager::ConstDefine().GameStageGoalWindowDisplaySec);
    OnClickPanel();
}

void GoalWindow::OnClickPanel() {
    if (!IsActive())
        return;  // the tap or the timer came first; the other does nothing
    if (board_)
        board_->ChangeState(StageState::ClickCountCheck);
    WindowShowHide(false);
}

void GoalWindow::WindowShowHide(bool show) {
    engine::GameObject* body = backPanel_ ? backPanel_ : &gameObject();
    body->SetActive(show);
}

bool GoalWindow::IsActive() const {
    const engine::GameObject* body = backPanel_ ? backPanel_ : &gameObject();
    return body->activeSelf();
}
