// After the fall: the monsters move and spawn; the turn goes on in the next frame.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateMonsterMove : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;
    void SsUpdate() override;
};
