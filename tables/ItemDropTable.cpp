/*
 * Loads drop records, each with up to five weighted candidates, and finds them by id. The records
 * of a table draw from the one generator the table owns. A loaded table can serve as the source
 * for per-game tables: CopyRecordsOf takes over its records but ties them to the copying table's
 * own generator and counters.
 */
#include "tables/ItemDropTable.h"

#include "tables/CsvReader.h"

namespace {

constexpr int kDropSlots = 5;  // Type00 … Type04

}  // namespace

bool ItemDropTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    // The column names are built once, by the first load that gets this far, and reused by later
    // loads.
    static const auto types = ColumnNames("Type{0:D2}", 0, kDropSlots);
    static const auto values = ColumnNames("Value{0:D2}", 0, kDropSlots);
    static const auto counts = ColumnNames("Count{0:D2}", 0, kDropSlots);
    static const auto ratios = ColumnNames("Ratio{0:D2}", 0, kDropSlots);
    int stored = 0;
    cr.Front();
    do {
        const int id = CsvReader::ToInt32(cr.Cell("ItemDropId"));
        // In a do-while, `continue` jumps to the cr.Next() test, so a skipped record still moves
        // the reader on.
        if (id == 0)
            continue;
        const int dropPct = CsvReader::ToInt32(cr.Cell("DropPct"));
        const int maxDropCount = CsvReader::ToInt32(cr.Cell("MaxDropCount"));
        // With a RatioSum of 100 and weights 30 and 20, a draw of 10 picks the first drop, 40 the
        // second and 70 none.
        const int ratioSum = CsvReader::ToInt32(cr.Cell("RatioSum"));
        std::vector<DropItem> drops;
        for (int n = 0; n < kDropSlots; ++n) {
            // An empty slot is left out; later ones are still read.
            if (auto rd = ReadReward(cr, types[n], values[n], counts[n]))
                drops.push_back({*rd, CsvReader::ToInt32(cr.Cell(ratios[n]))});
        }
        itemDropList_.emplace_back(id, dropPct, maxDropCount, ratioSum, std::move(drops), *rand_);
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

// `loaded` must be another table, since this table's list is emptied before the source is read.
void ItemDropTable::CopyRecordsOf(const ItemDropTable& loaded) {
    itemDropList_.clear();
    itemDropList_.reserve(loaded.itemDropList_.size());
    for (const ItemDropData& d : loaded.itemDropList_)
        itemDropList_.emplace_back(d, *rand_);
}

ItemDropData* ItemDropTable::GetItemDropData(int itemDropId) {
    return FindFirst(itemDropList_, itemDropId, &ItemDropData::ItemDropId);
}

// The pointer goes into the list and is invalid after a later load or CopyRecordsOf.
const ItemDropData* ItemDropTable::GetItemDropData(int itemDropId) const {
    return FindFirst(itemDropList_, itemDropId, &ItemDropData::ItemDropId);
}
