// The end bonus of a won stage: clicks left, then surplus gems and mines, then the final score.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateScoreAddUp : public BaseState {
public:
    enum class ScoreUpState : int { None = 0, ClickCount = 1, ExceedFind = 2, FinalScore = 3 };

    void Init(MainBoard* owner) override;
    void SsBegin() override;

    ScoreUpState scoreUpState() const { return scoreUpState_; }

private:
    engine::Routine ScoreUp();
    engine::Routine ClickCountToScore();
    engine::Routine ExceedFindToScore();

    ScoreUpState scoreUpState_ = ScoreUpState::None;
};
