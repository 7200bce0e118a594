// One fixed start cell of a stage.
#pragma once
#include "tables/GameTypes.h"

struct InitCellData {
    int x_ = 0;  // column, 0 at the left
    int y_ = 0;  // position within the column's supply, 0 at the bottom
    CellType type_ = CellType::CT_EMPTY;  // CT_GEM or CT_MINE once stored
};
