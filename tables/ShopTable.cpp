/*
 * Loads the shop's goods rows in file order and finds one by its goods id. Rows are appended
 * without a check for repeated ids, so a lookup returns the earlier of two.
 */
#include "tables/ShopTable.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"

bool ShopTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    const StringToIdManager& ids = StringToIdManager::Instance();
    int stored = 0;
    cr.Front();
    do {
        ShopData d;
        d.goodsId = CsvReader::ToInt32(cr.Cell("GoodsID"));
        // Id 0 marks a row without goods; `continue` still runs cr.Next().
        if (d.goodsId == 0)
            continue;
        d.type = ids.ConvStringToGoodsType(cr.Cell("Type"));
        // Needs d.type from the line above, which says what kind of id the word names.
        d.idValue = ids.ConvStringToIdValue(d.type, cr.Cell("Value"));
        d.name_ = cr.Cell("Name");
        d.count = CsvReader::ToInt32(cr.Cell("Count"));
        d.iconId = CsvReader::ToInt32(cr.Cell("IconId"));
        d.moneyId = ids.ConvStringToMoneyID(cr.Cell("MoneyType"));
        d.price = CsvReader::ToInt32(cr.Cell("Price"));
        shopList_.push_back(std::move(d));
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const ShopData* ShopTable::GetShopDataByGoodsID(int goodsId) const {
    return FindFirst(shopList_, goodsId, &ShopData::goodsId);
}
