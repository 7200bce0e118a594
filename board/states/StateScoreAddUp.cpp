/*
 * Turns what the player has left over into points, in two timed counts run one after the other by
 * the ScoreUp routine, and then starts the final score display. Each count books one step, shows
 * it and waits in Pause. Pause also watches for a tap, and the shared skipped_ flag it sets stays
 * set, so a tap in the click count also shortens the surplus count: each then books its remainder
 * in one sum and returns.
 */
#include "board/states/StateScoreAddUp.h"

#include <algorithm>

#include "board/StageInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/input/EventSystem.h"
#include "game/GameManager.h"
#include "stage/ClearConditionUiManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"

namespace {

engine::Vector3 UiPosition(const GameStageCanvas* canvas, std::string_view name) {
    return canvas ? canvas->GetPositionUiObject(name) : engine::Vector3{};
}

}  // namespace

void MainBoard::StateScoreAddUp::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::ScoreAddUp);
    scoreUpState_ = ScoreUpState::None;
    skipped_ = false;
}

void MainBoard::StateScoreAddUp::SsBegin() {
    const engine::EventSystem* es = engine::EventSystem::Current();
    pointerWasDown_ = es && es->IsPointerDown();
    StartRoutine(ScoreUp());
}

engine::Routine MainBoard::StateScoreAddUp::Pause(double seconds) {
    const double until = engine::Time::time() + seconds;
    co_await engine::WaitUntil([this, until] {
        const engine::EventSystem* es = engine::EventSystem::Current();
        const bool down = es && es->IsPointerDown();
        // Only a new press counts: the pointer must have been up at the previous check. A press
        // held since SsBegin has to be released first.
        if (down && !pointerWasDown_)
            skipped_ = true;
        pointerWasDown_ = down;
        // The tolerance lets a pause end on a frame that falls a rounding error short of its time.
        return skipped_ || engine::Time::time() >= until - engine::kWaitTolerance;
    });
}

void MainBoard::StateScoreAddUp::ShowAtOnce(int points) {
    if (points > 0 && owner_->uiCanvas_)
        owner_->uiCanvas_->OnDestroyEffectObject(EffectType::EffectType_Cell_ScoreAdd, points);
}

engine::Routine MainBoard::StateScoreAddUp::ScoreUp() {
    MainBoard& b = *owner_;
    scoreUpState_ = ScoreUpState::ClickCount;
    co_await ClickCountToScore();
    scoreUpState_ = ScoreUpState::ExceedFind;
    co_await ExceedFindToScore();
    scoreUpState_ = ScoreUpState::FinalScore;
    if (b.uiCanvas_)
        b.uiCanvas_->ShowFxFinalScore();  // its animation's end requests ResultCalc
    else
        b.ChangeState(StageState::ResultCalc);
}

engine::Routine MainBoard::StateScoreAddUp::ClickCountToScore() {
    MainBoard& b = *owner_;
    StageInfo* si = b.stageInfo_.get();
    if (!si || si->RemainClickCount() <= 0)
        co_return;
    const _ConstDefine& cd = GameManager::ConstDefine();
    // Taken once, because AddClickCount lowers the remaining count while the loop runs.
    const int n = si->RemainClickCount();
    const engine::Vector3 p = UiPosition(b.uiCanvas_, "ClickCount");
    for (int i = 0; i < n; ++i) {
        if (skipped_) {
            // The step for i is not booked yet, so n - i are left: with 5 clicks and a tap after
            // two steps, 3 are booked together.
            si->AddPoint(cd.TapPoint * (n - i));
            si->AddClickCount(n - i);
            ShowAtOnce(cd.TapPoint * (n - i));
            co_return;
        }
        si->AddPoint(cd.TapPoint);
        if (b.effectManager_)
            b.effectManager_->ShowFxScoreAdd(p.x, p.y, p.z, cd.TapPoint);
        si->AddClickCount(1);  // clicks left count down, clicks used count up
        co_await Pause(0.1);
    }
    co_await Pause(0.5);
}

engine::Routine MainBoard::StateScoreAddUp::ExceedFindToScore() {
    MainBoard& b = *owner_;
    StageInfo* si = b.stageInfo_.get();
    if (!si)
        co_return;
    // Either value is negative when its goal was missed; that kind then adds no points below.
    int g = si->FindGem() - si->GoalGem();
    int m = si->FindMine() - si->GoalMine();
    if (g <= 0 && m <= 0)
        co_return;
    const _ConstDefine& cd = GameManager::ConstDefine();
    const engine::Vector3 pg = UiPosition(b.uiCanvas_, "GemCount");
    const engine::Vector3 pm = UiPosition(b.uiCanvas_, "MineCount");
    ClearConditionUiManager* goals = b.clearConditionUiMng;
    if (!goals && b.uiCanvas_)
        goals = b.uiCanvas_->ClearConditionUi();
    // Gems and mines count down side by side: 3 surplus gems and 1 mine take 3 steps, the first
    // booking both.
    const int steps = std::max(g, m);
    for (int i = 0; i < steps; ++i) {
        if (skipped_) {
            // g and m already hold what is left, unlike n in the click count; clamping keeps a
            // missed goal from taking points away. With 3 gems and 1 mine, a tap after two steps
            // leaves 1 gem and 0 mines.
            const int gems = std::max(g, 0);
            const int mines = std::max(m, 0);
            const int points = cd.ExceedGemPoint * gems + cd.ExceedMinePoint * mines;
            si->AddPoint(points);
            if (goals) {
                goals->SetScoringGem_(goals->ScoringGem_() + gems);
                goals->SetScoringMine_(goals->ScoringMine_() + mines);
            }
            ShowAtOnce(points);
            co_return;
        }
        if (g > 0) {
            si->AddPoint(cd.ExceedGemPoint);
            if (b.effectManager_)
                b.effectManager_->ShowFxExceedGemMineToScore(pg.x, pg.y, pg.z, cd.ExceedGemPoint);
            if (goals)
                goals->SetScoringGem_(goals->ScoringGem_() + 1);
            --g;
        }
        if (m > 0) {
            si->AddPoint(cd.ExceedMinePoint);
            if (b.effectManager_)
                b.effectManager_->ShowFxExceedGemMineToScore(pm.x, pm.y, pm.z, cd.ExceedMinePoint);
            if (goals)
                goals->SetScoringMine_(goals->ScoringMine_() + 1);
            --m;
        }
        co_await Pause(cd.ExceedGemMinePointDelay);
    }
    co_await Pause(0.5);
}
