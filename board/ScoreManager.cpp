/*
 * Counts the displayed score up to what has been reported. ChangeDisplayScore only adds to
 * changeValue_; UpdateUI then starts the Counting routine, which takes that amount, steps
 * currentScore_ towards the target and loops until nothing is left. While scoreCounting_ is set,
 * no second routine starts.
 */
#include "board/ScoreManager.h"

#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "stage/EffectBase.h"
#include "stage/ProgressGauge.h"
#include "util/UtilityFunctions.h"

void ScoreManager::Init(StageInfo& stageInfo, IEffectOwner* fxOwner) {
    if (!scoreUpAni_)
        scoreUpAni_ = GetComponent<engine::Animator>();
    // The end of the final animation ends the stage, so it reports to the screen.
    if (scoreUpAni_)
        if (auto* fx = scoreUpAni_->GetComponent<EffectBase>()) {
            fx->SetOwner(fxOwner);
            fx->SetEffectType(EffectType::EffectType_GameStage_ScoreUp);
        }
    readyScoreUpAni_ = false;
    if (scoreFx_)
        scoreFx_->gameObject().SetActive(false);
    if (goalScore_) {
        const bool hasGoal = stageInfo.ClearPoint() != 0;
        goalScore_->gameObject().SetActive(hasGoal);
        if (hasGoal)
            goalScore_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(stageInfo.ClearPoint()));
    }
    if (score_)
        score_->SetText("0");
    starPoint_ = {stageInfo.S1Point(), stageInfo.S2Point(), stageInfo.S3Point()};
    if (scoreGauge_)
        scoreGauge_->InitProgress(starPoint_[0], starPoint_[1], starPoint_[2]);
}

void ScoreManager::UpdateUI(StageInfo& stageInfo) {
    if (changeValue_ == 0)
        return;
    UpdateScore(stageInfo);
    // The bar is given the full score at once, while the number is still being counted up.
    if (scoreGauge_)
        scoreGauge_->UpdateBar(stageInfo.Point());
}

void ScoreManager::UpdateScore(StageInfo&) {
    if (scoreCounting_)
        return;
    scoreCounting_ = true;
    StartRoutine(Counting());
}

engine::Routine ScoreManager::Counting() {
    for (;;) {
        if (changeValue_ == 0) {
            // Played only once nothing is left to count, because PlayScoreAni copies the displayed
            // text and would otherwise show an unfinished number.
            if (readyScoreUpAni_)
                PlayScoreAni();
            scoreCounting_ = false;
            co_return;
        }
        const int target = currentScore_ + changeValue_;
        // Steps of 3, but at most 20 of them: 50 gives 16 steps of 3 and a last jump of 2, while
        // 130 gives 20 steps of 6 and a last jump of 10. Amounts below 3 take no steps and jump
        // straight to the target.
        int steps = changeValue_ / 3;
        int step = 3;
        if (steps > 20) {
            steps = 20;
            step = changeValue_ / 20;
        }
        // Cleared before the first wait, so points reported during the count gather here for the
        // next round; clearing it afterwards would lose them.
        changeValue_ = 0;
        for (int i = 0; i < steps; ++i) {
            CheckStarPoint(currentScore_, step);
            currentScore_ += step;
            ShowScore();
            co_await engine::WaitForSeconds(kCountStepDelay);
        }
        // The last jump can pass a mark as well.
        if (target > currentScore_)
            CheckStarPoint(currentScore_, target - currentScore_);
        currentScore_ = target;
        ShowScore();
    }
}

void ScoreManager::ShowScore() {
    if (score_)
        score_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(currentScore_));
}

void ScoreManager::CheckStarPoint(int curScore, int addScore) {
    // Both ends are inclusive, so a mark at 30 is reported by the step from 27 to 30 and again by
    // the one from 30 to 33.
    for (int i = 0; i < 3; ++i)
        if (starPoint_[static_cast<std::size_t>(i)] >= curScore && curScore + addScore >= starPoint_[static_cast<std::size_t>(i)])
            if (scoreGauge_)
                scoreGauge_->StarPointOn(i);
}

void ScoreManager::PlayScoreAni() {
    readyScoreUpAni_ = false;
    if (scoreFx_) {
        scoreFx_->SetText(score_ ? score_->text() : UtilityFunctions::ConvIntToCommaFormatNumber(currentScore_));
        scoreFx_->gameObject().SetActive(true);
    }
    if (scoreUpAni_)
        scoreUpAni_->Play(scoreUpState_);
}
