/*
 * Turns each record with a readable reward into an offer row, combining the reward with its
 * BuyTime and Price cells.
 */
#include "tables/ClickCountSaleTable.h"

#include "tables/CsvReader.h"

bool ClickCountSaleTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stored = 0;
    cr.Front();
    do {
        const auto rd = ReadReward(cr, "Type", "Value", "Count");
        if (!rd)
            continue;  // the goods type is the row's key
        // An empty BuyTime or Price gives 0 and the row is still kept.
        clickCountSaleList_.push_back({CsvReader::ToInt32(cr.Cell("BuyTime")), rd->goodsType_, rd->idValue_,
                                       rd->count_, CsvReader::ToInt32(cr.Cell("Price"))});
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}
