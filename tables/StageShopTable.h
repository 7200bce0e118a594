// The gold prices of items bought during a stage ("StageShopTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageShopData.h"

class StageShopTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // None: this purchase is not offered.
    const StageShopData* GetShopDataByGoodsInfo(GoodsType gt, int idValue, int buyCount) const;
    const std::vector<StageShopData>& ShopList() const { return shopList_; }

private:
    std::vector<StageShopData> shopList_;
};
