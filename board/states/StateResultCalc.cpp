/*
 * Builds the record of the finished attempt, stores and saves it, and leads to the result scene,
 * either at once or after a game-over advert. When an advert is shown, a routine polls
 * isGameOverPopupClosed_, which has to be set through SetGameOverPopupClosed before the scene
 * changes.
 */
#include "board/states/StateResultCalc.h"

#include "board/StageInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"

void MainBoard::StateResultCalc::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::ResultCalc);
    isGameOverPopupClosed_ = false;
}

StageResultInfo MainBoard::StateResultCalc::CalcResult() const {
    const MainBoard& b = *owner_;
    StageResultInfo r;
    const StageInfo* si = b.stageInfo_.get();
    if (!si)
        return r;
    // Giving up never counts as success, even with all goals met; a failed attempt gets 0 stars
    // but keeps its score and counts.
    const bool success = b.playState_ != PlayState::GiveUp && si->CheckCompleteClearCondition();
    r.stage_ = si->Level();
    r.starCount_ = success ? si->Star() : 0;
    r.score_ = si->Point();
    r.elapsTick_ = si->StartTime() != 0 ? static_cast<int>(engine::Time::TickCount() - si->StartTime()) : 0;
    r.findGem_ = si->FindGem();
    r.findMine_ = si->FindMine();
    r.explodeMine_ = si->ExplodeMine();
    r.clickCount_ = si->ClickCount();
    r.buyClickCount_ = si->BuyClicksTime();
    r.success_ = success;
    return r;
}

void MainBoard::StateResultCalc::SsBegin() {
    MainBoard& b = *owner_;
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    gm->SetCurPlayerRec(CalcResult());
    gm->SavePlayerAndItems();

    // Once in N stage ends; a frequency of 0 or below means every time.
    const int n = b.playState_ == PlayState::GiveUp ? GameManager::ConstDefine().GameOverAdsAppearRateGiveup
                                                     : gm->FirebaseCfg().GameEndAdFreq;
    const int r = n > 0 ? b.GetRandomValue(n) : 0;
    if (r == 0) {
        // Cleared before the advert is requested, so that a close reported during the call is not
        // lost.
        isGameOverPopupClosed_ = false;
        AdsManager* ads = gm->AdsMng();
        if (ads && ads->ShowGameOver()) {
            StartRoutine(WaitPopupClosed());
            return;
        }
    }
    b.GoResultScene();
}

engine::Routine MainBoard::StateResultCalc::WaitPopupClosed() {
    // The flag is polled, so the scene can follow about half a second after the popup closes.
    while (!isGameOverPopupClosed_)
        co_await engine::WaitForSeconds(0.5);
    owner_->GoResultScene();
}
