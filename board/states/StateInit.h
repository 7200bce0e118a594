// Builds the stage: record, grid, cells and monsters, then shows the goal window and waits for it.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateInit : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
};
