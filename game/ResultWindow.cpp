/*
 * Fills the window from one attempt and lets two routines run on over the following frames: one
 * counts the score up, the other adds the reward icons one by one. Init puts the window in a
 * neutral state first, ShowClearResult then fills it and raises the player's level, and ShowReward
 * adds icons for what was paid. The buttons that leave the screen go through ChangeScene, where
 * the active state of the fade object marks that a change has begun.
 */
#include "game/ResultWindow.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/FadeInOut.h"
#include "game/RewardIcon.h"
#include "stage/BigStarManager.h"
#include "tables/UiTranslator.h"
#include "util/LogWrapper.h"
#include "util/RepeatAnimation.h"
#include "util/TextFormat.h"
#include "util/UtilityFunctions.h"

namespace {

constexpr float kRewardGap = 20;
constexpr engine::Color kDisabledTint{0.45f, 0.45f, 0.45f, 1};

}  // namespace

void ResultWindow::SetBanner(engine::Image* successNfailure, const engine::Sprite* failure,
                             const engine::Sprite* success, BannerWord* word, BannerWord::Look failureWord,
                             BannerWord::Look successWord) {
    assert(word && "the banner has its word");
    successNfailure_ = successNfailure;
    sucsNfail_[0] = failure;
    sucsNfail_[1] = success;
    bannerWord_ = word;
    bannerLooks_[0] = std::move(failureWord);
    bannerLooks_[1] = std::move(successWord);
}

void ResultWindow::SetScoreTexts(engine::Text* score, engine::Text* scoreFx, engine::Animator* scoreFxAni,
                                 std::string state) {
    score_ = score;
    scoreFx_ = scoreFx;
    scoreFxAni_ = scoreFxAni;
    scoreFxState_ = std::move(state);
}

void ResultWindow::SetButtons(engine::Button* information, engine::Button* map, engine::Button* replay,
                              engine::Button* next) {
    information_ = information;
    btnMap_ = map;
    btnReplay_ = replay;
    btnNext_ = next;
    // The listeners hold a plain pointer to this window, so it has to live as long as the buttons
    // can be pressed.
    if (information_)
        information_->AddListener([this] { OnInformationButtonClick(); });
    if (btnMap_)
        btnMap_->AddListener([this] { OnStageMapButtonClick(); });
    if (btnReplay_)
        btnReplay_->AddListener([this] { OnReplayButtonClick(); });
    if (btnNext_)
        btnNext_->AddListener([this] { OnNextButtonClick(); });
}

engine::GameObject* ResultWindow::Panel() const { return panel_ ? panel_ : &gameObject(); }

void ResultWindow::WindowShowHide(bool show) { Panel()->SetActive(show); }

// The pressable state, the tint of picture and labels, and the idle animation change together
// here. Setting interactable elsewhere would leave a button that looks different from how it
// behaves.
void ResultWindow::SetNextClickable(bool on) {
    if (!btnNext_)
        return;
    btnNext_->interactable = on;
    if (auto* img = btnNext_->gameObject().GetComponent<engine::Image>())
        img->SetColor(on ? engine::Color::White() : kDisabledTint);
    for (engine::Text* label : btnNext_->gameObject().GetComponentsInChildren<engine::Text>(true))
        label->SetColor(on ? engine::Color::White() : kDisabledTint);
    // Its idle bounce, if the scene gave it one, only while it can be pressed.
    if (auto* idle = btnNext_->gameObject().GetComponent<RepeatAnimation>())
        idle->SetEnabled(on);
}

// Next starts off because only ShowClearResult learns whether the stage was cleared. The score
// effect has to be hidden here, since ScoreUp only ever turns it on, at the end of a successful
// attempt's count.
void ResultWindow::Init() {
    SetNextClickable(false);
    if (scoreFx_)
        scoreFx_->gameObject().SetActive(false);
    if (information_)
        information_->gameObject().SetActive(false);
    if (clearInfoWindow_)
        clearInfoWindow_->SetActive(false);
}

void ResultWindow::ShowScore(int score) {
    if (score_)
        score_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(score));
}

void ResultWindow::ShowClearResult(const StageResultInfo& pr, bool success) {
    if (resultStars_)
        resultStars_->ClearStars();
    if (txtStage_)
        txtStage_->SetText(TextFormat::Format(UiTranslator::GetString("stage.number"), pr.stage_));
    if (resultStars_)
        resultStars_->ShowStarsWithEffect(pr.starCount_);
    // The routine takes the score by value: it runs on after this call returns, when pr may no
    // longer exist.
    scoreUp_ = StartRoutine(ScoreUp(pr.score_, success));

    if (successNfailure_)
        successNfailure_->SetSprite(sucsNfail_[success ? 1 : 0]);
    if (bannerWord_)
        bannerWord_->Show(bannerLooks_[success ? 1 : 0]);
    GameManager* gm = GameManager::Instance();
    SetNextClickable(success);
    // Only a stage at or above the player's level raises it: clearing stage 7 at level 7 gives 8,
    // while replaying stage 3 at level 7 changes nothing.
    if (success && gm && pr.stage_ >= gm->Player().Level())
        gm->Player().SetLevel(pr.stage_ + 1);  // ignored beyond the last stage

    if (information_)
        information_->gameObject().SetActive(true);
    // Must follow the general rule above, which it overrides: no stage comes after the last one,
    // so next stays off even after a success.
    if (gm && pr.stage_ >= gm->LastStageNumber())
        SetNextClickable(false);
}

// On success the score grows in scoreUpStepsPerSec * scoreUpSec equal steps; after a failure, or
// when that product is not positive, the final number appears at once and no steps run.
engine::Routine ResultWindow::ScoreUp(int score, bool success) {
    const int total = scoreUpStepsPerSec * scoreUpSec;
    if (success && total > 0) {
        // Integer division drops the remainder: 1000 points in 30 steps give 33 each, so the loop
        // ends at 990 and the call after it writes 1000. A score below the number of steps gives a
        // step of 0 and shows 0 until then.
        const int step = score / total;
        int shown = 0;
        // A tap (a press that begins during the count) shows the score at once.
        const engine::EventSystem* es = engine::EventSystem::Current();
        // Starting from the present state keeps a press held over from before the count from
        // ending it; it has to be released and made again.
        bool wasDown = es && es->IsPointerDown();
        bool tapped = false;
        for (int i = 0; i < total && !tapped; ++i) {
            shown += step;
            ShowScore(shown);
            const double until = engine::Time::time() + 1.0 / scoreUpStepsPerSec;
            // Polled until the step's time is up or a tap arrives. wasDown lives outside the loop,
            // so a press is compared with the last poll even across two steps. The tolerance
            // accepts a frame that lands a hair before the deadline instead of waiting for the
            // next one.
            co_await engine::WaitUntil([&] {
                const bool down = es && es->IsPointerDown();
                tapped = down && !wasDown;
                wasDown = down;
                return tapped || engine::Time::time() >= until - engine::kWaitTolerance;
            });
        }
    }
    // The last step puts right what the division left over.
    ShowScore(score);
    if (success && scoreFx_) {
        scoreFx_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(score));
        scoreFx_->gameObject().SetActive(true);
        if (scoreFxAni_)
            scoreFxAni_->Play(scoreFxState_);
    }
}

void ResultWindow::ShowReward(const std::vector<RewardData>& rdList) {
    if (!rdList.empty())
        receiving_ = StartRoutine(ReceiveReward(rdList));
}

// Takes the list by value, because the routine is suspended between icons and would outlast a
// reference to the caller's vector.
engine::Routine ResultWindow::ReceiveReward(std::vector<RewardData> rdList) {
    if (!iconPref_) {
        LogWrapper::Instance().Logging(LogType::LT_Error, "ResultWindow.ReceiveReward() no icon template");
        co_return;
    }
    const int n = static_cast<int>(rdList.size());
    float width = 0;
    float left = 0;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::Instantiate(*iconPref_, Panel());
        if (i == 0) {
            // Every icon is a copy of the same template, so the first one gives the width.
            if (const auto* ui = go->GetComponent<engine::UiElement>())
                width = ui->size.x;
            // Spreads the row evenly about x = 0. Three icons 100 wide with the gap of 20 give
            // left = -2 * 120 / 2 = -120, so they stand at -120, 0 and 120. If the copy has no
            // UiElement, width stays 0 and the icons are only the gap apart.
            left = -(n - 1) * (width + kRewardGap) / 2;
        }
        go->transform().SetLocalPosition({left + i * (kRewardGap + width), iconPosY_, 0});
        go->transform().SetLocalScale(engine::Vector3::One());
        if (auto* icon = go->GetComponent<RewardIcon>()) {
            icon->Init(rdList[static_cast<std::size_t>(i)]);
            rewardIcons_.push_back(icon);
        }
        // The wait comes after each icon, so the first one appears without a delay once the
        // routine runs.
        co_await engine::WaitForSeconds(rewardDelay);
    }
}

void ResultWindow::OnInformationButtonClick() {
    if (clearInfoWindow_)
        clearInfoWindow_->SetActive(true);
}

void ResultWindow::OnNextButtonClick() {
    GameManager* gm = GameManager::Instance();
    // Checks the record itself rather than relying on the button being off, so the selected stage
    // moves on only after a success.
    if (!gm || !gm->CurPlayerRec() || !gm->CurPlayerRec()->success_)
        return;
    gm->SetSelectedStage(gm->SelectedStage() + 1);
    gm->SetDisplayStageBrief(true);
    ChangeScene(SceneState::SS_StageMap);
}

void ResultWindow::ChangeScene(SceneState ssNext) {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    auto* fade = fadeout_ ? fadeout_->GetComponent<FadeInOut>() : nullptr;
    // Without a fade object, or with one that lacks a FadeInOut, the scene changes directly, so
    // the screen can still be left.
    if (!fade) {
        gm->ChangeScene(gm->CurrentScene(), ssNext);
        return;
    }
    if (fadeout_->activeSelf())
        return;  // already leaving
    // The target is set before the object is activated, so it is in place when the fade begins.
    // From the activation on, the check above turns further calls away.
    fade->SetNextScene(ssNext);
    fadeout_->SetActive(true);
    if (auto* animator = fadeout_->GetComponent<engine::Animator>())
        animator->Play("FadeOut");
}
