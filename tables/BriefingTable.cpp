/*
 * Keeps the records that name a stage and carry a picture or text key, then looks briefs up by
 * stage.
 */
#include "tables/BriefingTable.h"

#include "tables/CsvReader.h"

bool BriefingTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stored = 0;
    cr.Front();
    do {
        const int stage = CsvReader::ToInt32(cr.Cell("Stage"));
        if (stage == 0)
            continue;
        BriefingData d{stage, cr.Cell("ImageKey"), cr.Cell("TextKey")};
        // One key is enough to keep a brief; with both empty the record is left out of the stored
        // count too.
        if (d.imageKey_.empty() && d.textKey_.empty())
            continue;
        briefingList_.push_back(std::move(d));
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const BriefingData* BriefingTable::GetBriefingData(int stage) const {
    return FindFirst(briefingList_, stage, &BriefingData::stage_);
}
