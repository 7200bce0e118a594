/*
 * Appends one monster kind per record with a non-zero ID and looks the kinds up by that ID.
 */
#include "tables/BlockerTable.h"

#include "tables/CsvReader.h"

bool BlockerTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stored = 0;
    cr.Front();
    do {
        const int id = CsvReader::ToInt32(cr.Cell("ID"));
        // An empty or unreadable ID converts to 0 and is skipped; continue still runs cr.Next() in
        // the loop's condition.
        if (id == 0)
            continue;
        blockerList_.push_back({id, CsvReader::ToInt32(cr.Cell("Life")), CsvReader::ToInt32(cr.Cell("MoveDistance")),
                                CsvReader::ToInt32(cr.Cell("MoveTurn"))});
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const BlockerData* BlockerTable::GetBlocker(int id) const { return FindFirst(blockerList_, id, &BlockerData::id_); }
