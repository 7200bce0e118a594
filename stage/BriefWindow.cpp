/*
 * Fills the brief from the stage selected in the game manager and leads from it to the stage
 * scene. Init resets the stars and score, restores them from the stored result, lays out the goals
 * and decides whether the start button shows. OnStartButtonClick reads the selection again, then
 * hands over to the tip window or changes the scene. Widgets are optional: each is tested before
 * use.
 */
#include "stage/BriefWindow.h"

#include "game/GameManager.h"
#include "tables/UiTranslator.h"
#include "util/TextFormat.h"
#include "util/UtilityFunctions.h"

void BriefWindow::SetStartButton(engine::Button* start) {
    btnStart_ = start;
    if (start)
        start->AddListener([this] { OnStartButtonClick(); });
}

void BriefWindow::Init() {
    GameManager* gm = GameManager::Instance();
    const int s = gm->SelectedStage();

    if (stageNumber_)
        stageNumber_->SetText(TextFormat::Format(UiTranslator::GetString("stage.number"), s));
    if (stars_)
        stars_->ClearStars();
    // Hidden first, so a stage without a stored result doesn't keep the score of the stage shown
    // before it.
    if (highScore_)
        highScore_->gameObject().SetActive(false);

    if (const StageSimpleInfo* rec = gm->GetStageResult(s)) {
        if (stars_)
            stars_->ShowStars(rec->starCount_);
        if (highScore_) {
            highScore_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(rec->score_));
            highScore_->gameObject().SetActive(true);
        }
    }

    const StageLevelData* level = gm->GetStageLevelData(s);
    if (level) {
        const std::array<int, kConditionCount> values = {level->point, level->gem, level->mine, level->click};
        std::array<BriefConditionBase*, kConditionCount> shown{};
        int a = 0;
        for (int i = 0; i < kConditionCount; ++i) {
            BriefConditionBase* c = conditions_[static_cast<std::size_t>(i)];
            if (!c)
                continue;
            c->Show();
            if (values[static_cast<std::size_t>(i)] <= 0) {
                c->Hide();
                continue;
            }
            c->SetCount(values[static_cast<std::size_t>(i)]);
            // Lines with a goal are packed to the front, so a missing goal leaves no gap between
            // the others.
            shown[static_cast<std::size_t>(a++)] = c;
        }
        // Top-down between the bounds; four lines use the whole span, fewer keep the same steps.
        const float top = stageClearConditionTop_;
        const float bottom = stageClearConditionBottom_;
        for (int b = 0; b < a; ++b) {
            // The span is 128 - (-157) = 285. Four lines and three lines both divide it by 3 and
            // step 95 (128, 33, -62, -157); two lines step 142.5 (128, -14.5); a single line sits
            // at 128.
            const float step = (top - bottom) / static_cast<float>(a - (a > 3 ? 1 : 0));
            shown[static_cast<std::size_t>(b)]->SetYPos(top - step * static_cast<float>(b));
        }
    } else {
        // No level data: the window shows no goals.
        for (BriefConditionBase* c : conditions_)
            if (c)
                c->Hide();
    }

    if (btnStart_)
        btnStart_->gameObject().SetActive(gm->Player().Level() >= s);
}

void BriefWindow::OnStartButtonClick() {
    GameManager* gm = GameManager::Instance();
    const int s = gm->SelectedStage();
    // The same test that shows the button in Init: level 4 can't start stage 5.
    if (gm->Player().Level() < s)
        return;
    if (const BriefingData* briefing = gm->GetBriefingData(s); briefing && tip_) {
        tip_->WindowShowHide(true);
        tip_->Init(*briefing);
        // The brief gives way to the tip window, and the scene is not changed from here.
        WindowShowHide(false);
        return;
    }
    gm->ChangeScene(SceneState::SS_StageMap, SceneState::SS_GameStage);
}

void BriefWindow::WindowShowHide(bool show) { (panel_ ? panel_ : &gameObject())->SetActive(show); }

bool BriefWindow::IsActive() const { return (panel_ ? panel_ : &gameObject())->activeSelf(); }
