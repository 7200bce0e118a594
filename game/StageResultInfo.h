// One finished stage attempt, handed from the stage to the result screen.
#pragma once
#include "engine/core/Calendar.h"
#include "game/StageSimpleInfo.h"

struct StageResultInfo : StageSimpleInfo {
    int elapsTick_ = 0;  // ms from the first click to the end; 0 when the clock never started
    int findGem_ = 0;
    int findMine_ = 0;
    int explodeMine_ = 0;
    int clickCount_ = 0;
    engine::DateTime clearTime_ = engine::Calendar::UtcNow();  // when the record was made
    bool success_ = false;
    int buyClickCount_ = 0;
};
