// The score display of the stage screen: counts reported points up in small steps, lights the star
// marks it passes and plays the final score-up animation.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Text.h"

class IEffectOwner;
class ProgressGauge;
class StageInfo;

class ScoreManager : public engine::Component {
public:
    static constexpr float kCountStepDelay = 0.02f;  // seconds between two counting steps

    void SetTexts(engine::Text* goalScore, engine::Text* score, engine::Text* scoreFx) {
        goalScore_ = goalScore;
        score_ = score;
        scoreFx_ = scoreFx;
    }
    void SetGauge(ProgressGauge* gauge) { scoreGauge_ = gauge; }
    // The final animation; the animator on this object when none is set.
    void SetScoreUpAni(engine::Animator* ani, std::string state = "ScoreUp") {
        scoreUpAni_ = ani;
        scoreUpState_ = std::move(state);
    }

    void Init(StageInfo& stageInfo, IEffectOwner* fxOwner);
    void ChangeDisplayScore(int changeValue) { changeValue_ += changeValue; }
    void UpdateUI(StageInfo& stageInfo);
    void UpdateScore(StageInfo& stageInfo);
    void PlayScoreAni();
    void CheckStarPoint(int curScore, int addScore);

    bool ReadyScoreUpAni() const { return readyScoreUpAni_; }
    void SetReadyScoreUpAni(bool on) { readyScoreUpAni_ = on; }
    bool ScoreCounting() const { return scoreCounting_; }
    int CurrentScore() const { return currentScore_; }
    int ChangeValue() const { return changeValue_; }

private:
    engine::Routine Counting();
    void ShowScore();

    engine::Text* goalScore_ = nullptr;
    engine::Text* score_ = nullptr;
    engine::Text* scoreFx_ = nullptr;
    ProgressGauge* scoreGauge_ = nullptr;
    engine::Animator* scoreUpAni_ = nullptr;
    std::string scoreUpState_ = "ScoreUp";
    bool readyScoreUpAni_ = false;
    std::array<int, 3> starPoint_{};
    int currentScore_ = 0;  // the score displayed now
    int changeValue_ = 0;   // reported, not counted yet
    bool scoreCounting_ = false;
};
