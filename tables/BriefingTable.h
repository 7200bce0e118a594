// The stage briefs ("BriefingTbl").
#pragma once
#include <string_view>
#include <vector>

#include "tables/BriefingData.h"
#include "tables/ITableLoader.h"

class BriefingTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // None: the stage has no brief and its start skips the tip.
    const BriefingData* GetBriefingData(int stage) const;
    const std::vector<BriefingData>& BriefingList() const { return briefingList_; }

private:
    std::vector<BriefingData> briefingList_;
};
