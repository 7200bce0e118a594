/*
 * Loads fixed start cells, one per row, and gathers them into one group per stage.
 */
#include "tables/StageInitCellTypeTable.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"

bool StageInitCellTypeTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stored = 0;
    StageInitCells* group = nullptr;  // the group of the previously stored row
    cr.Front();
    do {
        const int stage = CsvReader::ToInt32(cr.Cell("Stage"));
        if (stage == 0)
            continue;
        InitCellData cell{CsvReader::ToInt32(cr.Cell("X")), CsvReader::ToInt32(cr.Cell("Y")),
                          StringToIdManager::ConvStringToCellType(cr.Cell("CellType"))};
        // Checked before a group is looked up, so a stage without a usable cell gets no group and
        // GetInitCells returns null for it.
        if (cell.type_ == CellType::CT_EMPTY)
            continue;
        // Searches only when the stage changes: for stages 1, 1, 2, 1 the last row finds the first
        // group again. Taking the pointer from emplace_back keeps it valid when the list grows.
        if (!group || group->Stage() != stage) {
            group = FindFirst(stageInitCellList_, stage, &StageInitCells::Stage);
            if (!group)
                group = &stageInitCellList_.emplace_back(stage);
        }
        group->AddCellData(cell);
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const StageInitCells* StageInitCellTypeTable::GetInitCells(int stage) const {
    return FindFirst(stageInitCellList_, stage, &StageInitCells::Stage);
}
