// One ring of the reveal: the queued cells at the same ring distance from the clicked cell.
#pragma once
#include <vector>

#include "board/MainBoard.h"
#include "board/OpenCellData.h"

struct MainBoard::OpenCellGroup {
    int step_ = 0;  // max(|dx|, |dy|) to the first queued cell
    std::vector<OpenCellData> openCellList_;  // in queue order
};
