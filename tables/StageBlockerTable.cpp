/*
 * Loads the monsters of each stage from numbered column groups and finds them by stage number.
 * Each group gives an id and two pair cells, which are spread over the four numbers of a spawn
 * entry.
 */
#include "tables/StageBlockerTable.h"

#include "tables/CsvReader.h"

namespace {

// A "first:second" pair, or zeros when the cell does not hold one.
IntTwo PairOrZero(const std::string& cell) {
    IntTwo v;
    // Both halves are zeroed on failure, so the result does not depend on what a failed parse
    // leaves in `v`.
    if (!CsvReader::ToIntN(cell, v))
        CsvReader::FillZero(v);
    return v;
}

}  // namespace

bool StageBlockerTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    constexpr int kGroups = StageBlockerData::columnCount_;
    static const auto ids = ColumnNames("BlockerID{0:D2}", 0, kGroups);
    static const auto counts = ColumnNames("Count{0:D2}", 0, kGroups);
    static const auto delays = ColumnNames("Delay{0:D2}", 0, kGroups);
    int stored = 0;
    cr.Front();
    do {
        StageBlockerData d;
        d.stage_ = CsvReader::ToInt32(cr.Cell("Stage"));
        if (d.stage_ == 0)
            continue;
        for (int n = 0; n < kGroups; ++n) {
            BlockerSpawnData entry;
            entry.id_ = CsvReader::ToInt32(cr.Cell(ids[n]));
            // Groups must be filled from the left: with ids 7, 0, 9 only the 7 is stored.
            if (entry.id_ == 0)
                break;  // later groups are ignored even when filled
            // A count cell of "3:10" gives count_ 3 and spawnTime_ 10; a delay cell of "2:5" gives
            // startDelay_ 2 and spawnDelay_ 5.
            const IntTwo count = PairOrZero(cr.Cell(counts[n]));
            const IntTwo delay = PairOrZero(cr.Cell(delays[n]));
            entry.count_ = count.x;
            entry.spawnTime_ = count.y;
            entry.startDelay_ = delay.x;
            entry.spawnDelay_ = delay.y;
            d.blockerSpawnList_.push_back(entry);
        }
        // A stage whose first id is 0 is still stored, with an empty list.
        stageBlockerList_.push_back(std::move(d));
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const StageBlockerData* StageBlockerTable::GetStageBlockData(int stage) const {
    return FindFirst(stageBlockerList_, stage, &StageBlockerData::stage_);
}
