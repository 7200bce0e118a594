/*
 * Turns the rows of the level table into records of plain integers and finds the record for a
 * level. Rates and waiting times are converted while a row is read, so a lookup hands out stored
 * records without further work. A load appends to the list without clearing it, and file order
 * matters afterwards: the first match wins, and the fallbacks use the two ends of the list.
 */
#include "tables/StageLevelTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tables/CsvReader.h"

namespace {

// Rates are written as fractions (0.35) and kept out of 10000, truncated in single precision.
// Values too large for an int saturate instead of wrapping.
int ToRate(float fraction) {
    // The product must be rounded to float before it is truncated: 0.35 is stored slightly below
    // its value, and only that rounding lifts 3499.99994 to 3500 rather than leaving 3499.
    const float rate = std::trunc(fraction * 10000.0f);
    // The largest int rounds up to 2147483648 as a float, so >= stops the first value whose
    // conversion to int would be undefined.
    if (rate >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rate <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rate);
}

int SecondsToTicks(int seconds) {
    // Widened before multiplying, since 3000000 seconds make 3000000000 ms, which overflows an
    // int; the clamp then gives 2147483647.
    const long long ms = static_cast<long long>(seconds) * 1000;
    return static_cast<int>(std::clamp<long long>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool StageLevelTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stored = 0;
    cr.Front();
    do {
        const int level = CsvReader::ToInt32(cr.Cell("Stage"));
        // In a do-while loop, continue goes on to cr.Next(), so a skipped row still moves the
        // reader forward.
        if (level == 0)
            continue;
        auto num = [&cr](std::string_view column) { return CsvReader::ToInt32(cr.Cell(column)); };
        StageLevelData d;
        d.level = level;
        d.x = num("X");
        d.y = num("Y");
        d.yMax = num("YMax");
        d.gem = num("Gem");
        d.gemMax = num("GemMax");
        d.gemRate = ToRate(CsvReader::ToSingle(cr.Cell("GemPct")));
        d.mine = num("Mine");
        d.mineMax = num("MineMax");
        d.mineRate = ToRate(CsvReader::ToSingle(cr.Cell("MinePct")));
        d.mineDamage = num("MineDamage");
        d.badCheckDamage = num("BadCheck");
        d.click = num("Click");
        d.point = num("Score");
        d.star1p = num("Star1");
        d.star2p = num("Star2");
        d.star3p = num("Star3");
        d.rewardId = num("RewardId");
        d.dropItemId = num("DropItemId");
        d.startOpenCells = num("StartOpen");
        d.recommendWaitTick = SecondsToTicks(num("RecommendWaitSec"));
        stageLevelList_.push_back(d);
        ++stored;
    } while (cr.Next());
    return LogSummary(filename, stored, true);
}

const StageLevelData* StageLevelTable::GetStageLevelData(int level) const {
    if (stageLevelList_.empty())
        return nullptr;
    if (const StageLevelData* d = FindFirst(stageLevelList_, level, &StageLevelData::level))
        return d;
    // The request is compared with the number of records, not with the highest level: with levels
    // 1, 2 and 3, a request for 7 gives the record of 3 and a request for 0 gives that of 1.
    return level >= static_cast<int>(stageLevelList_.size()) ? &stageLevelList_.back() : &stageLevelList_.front();
}

int StageLevelTable::LastLevel() const { return stageLevelList_.empty() ? 0 : stageLevelList_.back().level; }
