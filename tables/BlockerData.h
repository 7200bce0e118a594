// One monster kind: its life and how it moves.
#pragma once

struct BlockerData {
    int id_ = 0;
    int life_ = 0;          // hits before it is removed
    int moveDistance_ = 0;  // 0 or less: never moves
    int moveTurn_ = 0;      // the odds of moving on a turn
};
