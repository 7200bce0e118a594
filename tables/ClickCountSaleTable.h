// The extra-clicks offer ("ClickCountSaleTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/ClickCountSaleData.h"
#include "tables/ITableLoader.h"

class ClickCountSaleTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    const std::vector<ClickCountSaleData>& ClickCountList() const { return clickCountSaleList_; }

private:
    // Rows stay in the table's order and are not sorted by buyTime_; loading again appends after
    // the rows already held.
    std::vector<ClickCountSaleData> clickCountSaleList_;
};
