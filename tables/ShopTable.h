// The goods sold for gold in the shop ("ShopTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/ShopData.h"

class ShopTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // Null when no row has this id. The pointer leads into shopList_, so it must not be kept
    // across another load.
    const ShopData* GetShopDataByGoodsID(int goodsId) const;
    const std::vector<ShopData>& ShopList() const { return shopList_; }
    int Count() const { return static_cast<int>(shopList_.size()); }

private:
    // In file order, without rows of id 0.
    std::vector<ShopData> shopList_;
};
