// Once per turn: moves the tutorial a step on, then waits for input in the next frame.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateTutorial : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
};
