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
    // Waits `seconds` of game time, or less once the player taps.
    engine::Routine Pause(double seconds);
    // Hands `points` to the score display in one jump (a skipped count shows no pop-ups).
    void ShowAtOnce(int points);
    engine::Routine ClickCountToScore();
    engine::Routine ExceedFindToScore();

    ScoreUpState scoreUpState_ = ScoreUpState::None;
    bool skipped_ = false;         // a tap ended the count: what is left is booked in one go
    bool pointerWasDown_ = false;  // a press held since before the count is no tap
};
