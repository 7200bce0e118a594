// No click left: the out-of-moves banner, then the click sale window 1.5 s later.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateOutOfMoves : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;

private:
    engine::Routine OpenSaleWindow();
};
