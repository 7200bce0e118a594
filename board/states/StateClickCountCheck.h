// After a turn: the stage goes on, runs out of clicks, or ends.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateClickCountCheck : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
};
