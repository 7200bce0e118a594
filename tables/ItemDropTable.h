// What stages may drop while they are played ("ItemDropTbl").
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "tables/ITableLoader.h"
#include "tables/ItemDropData.h"

class ItemDropTable : public ITableLoader {
public:
    ItemDropTable() : rand_(std::make_unique<engine::Random>()) {}
    explicit ItemDropTable(std::uint64_t seed) : rand_(std::make_unique<engine::Random>(seed)) {}

    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;
    // The records of `loaded` (which may be shared read-only by several games) in place of this
    // table's own, with their counters at 0 and drawing from this table's generator.
    void CopyRecordsOf(const ItemDropTable& loaded);

    ItemDropData* GetItemDropData(int itemDropId);
    const ItemDropData* GetItemDropData(int itemDropId) const;
    const std::vector<ItemDropData>& ItemDropList() const { return itemDropList_; }

private:
    std::unique_ptr<engine::Random> rand_;  // held apart so the records' pointer survives a move
    std::vector<ItemDropData> itemDropList_;
};
