// The monster kinds ("BlockerTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/BlockerData.h"
#include "tables/ITableLoader.h"

class BlockerTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    const BlockerData* GetBlocker(int id) const;
    const std::vector<BlockerData>& BlockerList() const { return blockerList_; }

private:
    // Loading appends here without clearing, and growth can move the entries, so pointers to them
    // must not be kept across a load.
    std::vector<BlockerData> blockerList_;
};
