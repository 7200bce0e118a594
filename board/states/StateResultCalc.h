// The result of the attempt: handed to the game manager, saved, maybe an advert, then the result scene.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"
#include "game/StageResultInfo.h"

class MainBoard::StateResultCalc : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;

    StageResultInfo CalcResult() const;
    bool IsGameOverPopupClosed() const { return isGameOverPopupClosed_; }
    void SetGameOverPopupClosed(bool on) { isGameOverPopupClosed_ = on; }

private:
    engine::Routine WaitPopupClosed();

    bool isGameOverPopupClosed_ = false;
};
