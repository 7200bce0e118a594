// One cell queued for the Open state, with the hint it is to show (0 for gems and mines).
#pragma once
#include "board/MainBoard.h"

struct MainBoard::OpenCellData {
    Cell* cell_ = nullptr;
    int hints_ = 0;
};
