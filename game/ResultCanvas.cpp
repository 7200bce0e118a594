/*
 * Works through the finished attempt in a fixed order: quests, analytics, window contents,
 * rewards, and last the stage record. The attempt is the game manager's current record, and the
 * rewards come from comparing its stars with the stored record of the same stage, so that record
 * may change only after they are paid. The windows are optional: a missing one is skipped, while
 * payment and the record go on without it.
 */
#include "game/ResultCanvas.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/DetailResultWindow.h"
#include "game/GameManager.h"
#include "game/Promotion.h"
#include "game/RatingWindow.h"
#include "game/ResultWindow.h"
#include "services/api/LogEvent.h"
#include "tables/StageClearRewardData.h"
#include "tables/StageLevelData.h"
#include "tables/UiTranslator.h"
#include "util/LogWrapper.h"

namespace api = larkspur::fennel::api;

void ResultCanvas::Start() { ApplyResult(); }

void ResultCanvas::ApplyResult() {
    if (applied_)
        return;
    // Set before the work and even when no record is found below, so a later call does nothing in
    // either case.
    applied_ = true;
    if (ratingWindow_)
        ratingWindow_->WindowShowHide(false);
    // Opened and reset before the record is looked up, so without a record the window still
    // appears, with its next button off.
    if (resultWnd_) {
        resultWnd_->WindowShowHide(true);
        resultWnd_->Init();
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurPlayerRec()) {
        LogWrapper::Instance().Logging(LogType::LT_Error, "ResultCanvas.Start() no stage result to show");
        return;
    }
    // A copy: the record stays the same whatever the steps below do to the manager.
    const StageResultInfo rec = *gm->CurPlayerRec();
    gm->QuestMng().QuestClearCheckByStageResult(rec);
    SendEventLog(rec);
    ShowStageClearResult(rec.success_);
    ShowReward(rec.success_);
    // After the rewards, which compare with the previous best record.
    if (rec.success_)
        gm->AddStageResult(rec);
}

void ResultCanvas::SendEventLog(const StageResultInfo& sri) {
    api::LogEvent("StageStar").Param("stage", sri.stage_).Param("star", sri.starCount_).Send();
    api::LogEvent("StageResult")
        .Param("stage", sri.stage_)
        .Param("score", sri.score_)
        .Param("click", sri.clickCount_)
        .Param("success", sri.success_ ? 1 : 0)
        .Send();
}

void ResultCanvas::ShowStageClearResult(bool success) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurPlayerRec())
        return;
    // More than display: the result window also raises the player's level in this call after a
    // success.
    if (resultWnd_)
        resultWnd_->ShowClearResult(*gm->CurPlayerRec(), success);
    if (detailResultWnd_)
        detailResultWnd_->SetDetailResult(*gm->CurPlayerRec());
}

std::vector<RewardData> ResultCanvas::ShowReward(bool success) {
    std::vector<RewardData> paid;
    GameManager* gm = GameManager::Instance();
    if (!success || !gm || !gm->CurPlayerRec())
        return paid;
    const StageResultInfo& rec = *gm->CurPlayerRec();
    const int now = rec.starCount_;
    const StageSimpleInfo* stored = gm->GetStageResult(rec.stage_);
    // A stage without a stored record counts as 0 stars, so its first clear pays from the first
    // entry.
    const int old = stored ? stored->starCount_ : 0;
    if (old >= now)
        return paid;
    const StageLevelData* level = gm->GetStageLevelData(rec.stage_);
    const StageClearRewardData* reward = level ? gm->GetStageRewardData(level->rewardId) : nullptr;
    if (!reward)
        return paid;
    const auto& list = reward->rewardDataList_;
    // Entry i belongs to star i + 1: going from old = 1 to now = 3 pays entries 1 and 2, for the
    // second and third stars. A list shorter than the star count simply ends the loop early.
    for (int i = old; i < now && i < static_cast<int>(list.size()); ++i) {
        const RewardData& rd = list[static_cast<std::size_t>(i)];
        // Only what was really granted is shown: goods the manager refuses would be a reward the
        // player never gets.
        if (gm->AddGoods(rd.goodsType_, rd.idValue_, rd.count_))
            paid.push_back(rd);
        else
            LogWrapper::Instance().Logf(LogType::LT_Warning,
                                        "ResultCanvas.ShowReward() stage {0} reward {1} not granted: goods type {2}",
                                        rec.stage_, i, static_cast<int>(rd.goodsType_));
    }
    // One save after the loop covers all the goods; when nothing was granted there is nothing new
    // to write.
    if (!paid.empty())
        gm->SavePlayerAndItems();
    if (resultWnd_)
        resultWnd_->ShowReward(paid);
    return paid;
}

void ResultCanvas::OnShareButtonClick() {
    PlayButtonClickSound();
    Promotion::ShareCurrentScreen(UiTranslator::GetString("Deepfold"), GameManager::Instance()->FirebaseCfg().ShareUrl);
}

void ResultCanvas::OnRateButtonClick() {
    PlayButtonClickSound();
    if (ratingWindow_)
        ratingWindow_->WindowShowHide(true);
}

void ResultCanvas::PlayButtonClickSound() {
    if (buttonClickSound_)
        buttonClickSound_->Play();
}

std::vector<UiTranslator*> ResultCanvas::GetAllUiTranslator() const {
    // Only the texts the player can see now: a hidden window's texts are not on the screen.
    std::vector<UiTranslator*> active;
    // The search leaves out inactive objects; the enabled check then drops a translator that is
    // switched off on an object still shown.
    for (UiTranslator* t : gameObject().GetComponentsInChildren<UiTranslator>(false))
        if (t->enabled())
            active.push_back(t);
    return active;
}
