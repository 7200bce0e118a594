// After a turn: whether the stage is over (goals met, nothing left to open, or left).
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateStageClearCheck : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
};
