/*
 * Loads the in-stage gold prices and finds the one for an exact purchase. The words in the type
 * and value columns go through StringToIdManager, whose dictionaries must be filled before the
 * load; otherwise the rows are stored with zero ids.
 */
#include "tables/StageShopTable.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"

bool StageShopTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    const StringToIdManager& ids = StringToIdManager::Instance();
    int stored = 0;
    cr.Front();
    do {
        StageShopData d;
        d.goodsId_ = CsvReader::ToInt32(cr.Cell("GoodsID"));
        if (d.goodsId_ == 0)
            continue;
        d.type_ = ids.ConvStringToGoodsType(cr.Cell("Type"));
        // The type has to be converted first, because it selects the dictionary in which the value
        // word is looked up.
        d.idValue_ = ids.ConvStringToIdValue(d.type_, cr.Cell("Value"));
        d.goldPrice_ = CsvReader::ToInt32(cr.Cell("GoldPrice"));
        d.buyTime_ = CsvReader::ToInt32(cr.Cell("BuyTimes"));
        shopList_.push_back(d);
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const StageShopData* StageShopTable::GetShopDataByGoodsInfo(GoodsType gt, int idValue, int buyCount) const {
    // The purchase number must match exactly: with rows for 0 and 1, a count of 2 finds nothing
    // rather than the last price. Of duplicate rows, the first wins.
    for (const StageShopData& d : shopList_) {
        if (d.type_ == gt && d.idValue_ == idValue && d.buyTime_ == buyCount)
            return &d;
    }
    return nullptr;
}
