// One stage's best record: what the stage map shows and the save keeps.
#pragma once
#include <cstdint>

struct StageSimpleInfo {
    int stage_ = 0;               // from 1
    std::uint8_t starCount_ = 0;  // 0 to 3
    int score_ = 0;
};
