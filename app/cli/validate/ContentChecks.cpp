/*
 * Checks what a table's values mean together: references to other tables, sums, sequences, and
 * boards that could not be filled or won. Check picks the method by the table's name, and the
 * methods draw on two sources: the file's rows, which give the cells and the line to report, and
 * the records in tables_, as the game loaded them. Rows that the game does not read are passed
 * over, so a finding speaks of data that has an effect. Findings go to the same kind of list as
 * the cell checks, one row often giving several.
 */
#include "app/cli/validate/ContentChecks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "stage/BlockerSpawnManagingData.h"
#include "tables/StringToIdManager.h"
#include "tables/TableManager.h"
#include "util/TextFormat.h"

namespace cli {
namespace {

using Fmt = TextFormat;

// Positions count from 0, so on 7 columns x runs from 0 to 6.
bool Inside(IntTwo cell, int columns, int rows) {
    return cell.x >= 0 && cell.x < columns && cell.y >= 0 && cell.y < rows;
}

int RowsShown(const StageLevelData& level) { return std::min(level.y, kMaxRowsShown); }

// A board whose size is already reported gives no sense to positions on it.
bool Buildable(const StageLevelData& level) {
    // The sizes refused here are the ones that Board reports, which lets callers skip such a level
    // without a word. A YMax of 0 passes, as it makes an endless stage.
    return level.x > 0 && level.x <= kMaxColumns && level.y > 0 && level.yMax >= 0;
}

}  // namespace

void ContentChecks::Check(const TableFile& file) {
    // Built once, on the first call. The string_view keys point to literals, which last as long as
    // the program. A table that is not listed has no content checks.
    static const std::map<std::string_view, void (ContentChecks::*)(const TableFile&)> checks = {
        {"LanguageTbl", &ContentChecks::Languages},
        {"ItemDropTbl", &ContentChecks::Drops},
        {"LevelTbl", &ContentChecks::Levels},
        {"StageBlockerTbl", &ContentChecks::StageBlockers},
        {"StageInitCellTbl", &ContentChecks::InitCells},
        {"StageTutorialTbl", &ContentChecks::Tutorials},
        {"ClickCountSaleTbl", &ContentChecks::Sale},
        {"QuestTbl", &ContentChecks::Quests},
        {"BriefingTbl", &ContentChecks::Briefings},
    };
    if (const auto it = checks.find(file.Name()); it != checks.end() && !file.Rows().empty())
        (this->*(it->second))(file);
}

// Null when no file has that name, which the caller has to test for.
const TableFile* ContentChecks::File(std::string_view name) const {
    for (const auto& f : files_) {
        if (f.Name() == name)
            return &f;
    }
    return nullptr;
}

// Reports the row itself when its stage is unknown, so callers need only skip on null, and one
// that wants nothing but the report can drop the result. If two records share a stage number, the
// first is returned.
const StageLevelData* ContentChecks::StageOf(const TableFile& file, const Row& row) {
    const int stage = file.Int(row, "Stage");
    for (const auto& level : tables_.StageLevelTbl().StageLevelList()) {
        if (level.level == stage)
            return &level;
    }
    problems_.Add(file, row.line, Fmt::Format("Stage {0} is not in LevelTbl", stage));
    return nullptr;
}

void ContentChecks::Languages(const TableFile& file) {
    // Gathered before the checks, since the highest code allowed depends on how many languages are
    // read.
    std::vector<const Row*> languages;
    for (const auto& row : file.Rows()) {
        if (row.read)
            languages.push_back(&row);
    }
    if (languages.empty()) {
        problems_.Add(file, 0, "no language with a Code above 0");
        return;
    }
    const int n = static_cast<int>(languages.size());
    const TableFile* texts = File("TextTbl");
    std::map<int, int> codeLine;
    std::map<std::string, int> nameLine;
    for (const Row* row : languages) {
        const int code = file.Int(*row, "Code");
        // No separate search for gaps is needed: distinct codes from 1 to n must fill the range.
        // With three languages coded 1, 2 and 4, the gap at 3 shows up as 4 being beyond 3.
        if (code > n)
            problems_.Add(file, row->line,
                          Fmt::Format("Code {0} is beyond {1}: codes run from 1 to the number of languages", code, n));
        else if (auto [it, first] = codeLine.emplace(code, row->line); !first)
            problems_.Add(file, row->line, Fmt::Format("Code {0} again (first on row {1})", code, it->second));

        const std::string& name = file.Cell(*row, "EnumString");
        if (name.empty())
            continue;  // reported as empty
        // A repeated name gets this one report and is not also looked up in TextTbl. The lookup
        // needs a TextTbl with a header, as otherwise every language would be blamed for a fault
        // of that file.
        if (auto [it, first] = nameLine.emplace(name, row->line); !first) {
            problems_.Add(file, row->line,
                          Fmt::Format("EnumString {0} again (first on row {1}): this language gets no texts",
                                      ProblemList::Quote(name), it->second));
        } else if (texts && texts->HeaderLine() > 0 && texts->Reader().GetColumnIndex(name) < 0) {
            problems_.Add(file, row->line,
                          Fmt::Format("TextTbl has no column {0}: every text of this language is empty",
                                      ProblemList::Quote(name)));
        }
    }
}

void ContentChecks::Drops(const TableFile& file) {
    const auto& words = StringToIdManager::Instance();
    for (const auto& row : file.Rows()) {
        if (!row.read)
            continue;
        int entries = 0;
        // Held in 64 bits, since five large int weights can add up to more than an int holds.
        std::int64_t weights = 0;
        for (int n = 0; n < 5; ++n) {  // Type00 … Type04
            // An entry without a known type word does not count, and neither does its weight.
            if (words.ConvStringToGoodsType(file.Cell(row, Fmt::Format("Type{0:D2}", n))) == GoodsType::GT_None)
                continue;
            ++entries;
            weights += file.Int(row, Fmt::Format("Ratio{0:D2}", n));
        }
        const int ratioSum = file.Int(row, "RatioSum");
        // Weights that stay below RatioSum are accepted: 30 and 50 against 100 pass, while 60 and
        // 50 are reported as 110. A row without entries is not blamed for a RatioSum of 0.
        if (entries > 0 && ratioSum <= 0)
            problems_.Add(file, row.line, Fmt::Format("RatioSum {0}: nothing is ever dropped", ratioSum));
        else if (weights > ratioSum)
            problems_.Add(file, row.line,
                          Fmt::Format("the weights add up to {0}, above RatioSum {1}: the weight past {1} never drops",
                                      weights, ratioSum));
    }
}

void ContentChecks::Briefings(const TableFile& file) {
    for (const auto& row : file.Rows()) {
        if (row.read)
            StageOf(file, row);
    }
}

// Pairs each read row with its loaded record by position, checks the two together, and then looks
// for gaps in the stage numbers it has seen.
void ContentChecks::Levels(const TableFile& file) {
    const int last = tables_.StageLevelTbl().LastLevel();
    // The game stores every row it reads, in order: the k-th read row is the k-th record.
    const auto& stored = tables_.StageLevelTbl().StageLevelList();
    std::size_t k = 0;
    std::set<int> seen;
    for (const auto& row : file.Rows()) {
        if (!row.read)
            continue;
        // Rows past the last stored record have nothing to be paired with, so the walk ends before
        // it would read beyond the list.
        if (k == stored.size())
            break;
        const StageLevelData& level = stored[k++];
        const int stage = level.level;
        seen.insert(stage);
        // The upper bound is the stage of the last row, not the highest one: with rows for stages
        // 1, 3 and 2 in that order, stage 3 is reported.
        if (stage < 1 || stage > last)
            problems_.Add(file, row.line,
                          Fmt::Format("Stage {0} is outside 1 to {1}, the last row's stage: the map never offers it",
                                      stage, last));
        Board(file, row, level);
        const int rewardId = level.rewardId;
        // An id of 0 means none, here and for the drop below, and is not looked up.
        if (rewardId != 0 && !tables_.StageClearRewardTbl().GetStageRewardData(rewardId))
            problems_.Add(file, row.line, Fmt::Format("RewardId {0} is not in RewardTbl", rewardId));
        const int dropId = level.dropItemId;
        if (dropId != 0 && !tables_.ItemDropTbl().GetItemDropData(dropId))
            problems_.Add(file, row.line, Fmt::Format("DropItemId {0} is not in ItemDropTbl", dropId));
    }
    // The gaps between the stage numbers in 1..last, one line each, so a stray "Stage 99999"
    // cannot flood the list. 64-bit, as last may be the largest int.
    std::int64_t expected = 1;
    for (auto it = seen.lower_bound(1);; ++it) {
        // The end of the set, or a stage above last, acts as last + 1, which closes the final gap
        // and ends the loop. With stages 1, 2 and 5 seen and last 5, expected reaches 3 when next
        // is 5, so "stages 3 to 4" is reported; the next round gives 6 and stops.
        const std::int64_t next = (it == seen.end() || *it > last) ? std::int64_t{last} + 1 : *it;
        if (next > expected) {
            problems_.Add(file, 0,
                          next - 1 == expected ? Fmt::Format("stage {0} is missing between 1 and {1}", expected, last)
                                               : Fmt::Format("stages {0} to {1} are missing between 1 and {2}",
                                                             expected, next - 1, last));
        }
        if (next > last)
            break;
        expected = next + 1;
    }
}

// The checks do not exclude one another, so a row shows all of its faults at once instead of one
// after each correction.
void ContentChecks::Board(const TableFile& file, const Row& row, const StageLevelData& level) {
    const auto add = [&](std::string what) { problems_.Add(file, row.line, what); };

    if (level.x <= 0)
        add(Fmt::Format("X {0}: a board needs at least one column", level.x));
    else if (level.x > kMaxColumns)
        add(Fmt::Format("X {0}: wider than the {1} columns a screen takes", level.x, kMaxColumns));
    if (level.y <= 0)
        add(Fmt::Format("Y {0}: a board needs at least one row", level.y));
    if (level.yMax < 0)
        add(Fmt::Format("YMax {0} is below 0 (0 makes an endless stage)", level.yMax));
    if (level.click <= 0)
        add(Fmt::Format("Click {0}: the stage has no click to play", level.click));
    if (level.gem <= 0 && level.mine <= 0 && level.point <= 0)
        add("no goal (Gem, Mine and Score are all 0): the first turn wins the stage");
    // Equal neighbours pass and only a fall is reported: 100, 100, 300 is accepted, 100, 300, 200
    // is not.
    if (level.star1p > level.star2p || level.star2p > level.star3p)
        add(Fmt::Format("Star1 {0}, Star2 {1}, Star3 {2} do not rise", level.star1p, level.star2p, level.star3p));

    // A fixed supply can be worked out only for a board with sound sizes. A YMax below 0 takes
    // neither branch, having been reported above.
    if (level.yMax > 0 && Buildable(level)) {
        FixedSupply(file, row, level);
    } else if (level.yMax == 0) {
        const float gemPct = file.Float(row, "GemPct");
        const float minePct = file.Float(row, "MinePct");
        bool fractions = true;
        for (const auto& [name, pct] : {std::pair{"GemPct", gemPct}, std::pair{"MinePct", minePct}}) {
            if (pct < 0 || pct > 1) {
                fractions = false;
                add(Fmt::Format("{0} {1} is not a fraction from 0 to 1 (0.12 makes 12 in 100 cells)", name,
                                ProblemList::Quote(file.Cell(row, name))));
            }
        }
        // The sum is tested only when both shares are fractions, so that one bad value does not
        // bring a second report: 0.6 and 0.5 are each valid but make 1.1 together.
        if (fractions && gemPct + minePct > 1)
            add("GemPct and MinePct add up to more than 1");
    }
}

// Works out whether the gems and mines of a stage with a fixed number of rows fit on it: the start
// cells are counted first, then the room left for random placing, then the goals against what the
// stage holds. Board calls it only for a buildable level with YMax above 0.
void ContentChecks::FixedSupply(const TableFile& file, const Row& row, const StageLevelData& level) {
    const auto add = [&](std::string what) { problems_.Add(file, row.line, what); };
    const int shown = RowsShown(level);
    if (level.yMax < shown)
        add(Fmt::Format("YMax {0} is below the {1} rows shown: the top rows start empty", level.yMax, shown));

    // The start cells as the board places them: out of range or taken ones are skipped, and no
    // random cell goes into a row up to the highest start cell.
    int yLow = 0, gems = 0, mines = 0;
    if (const StageInitCells* start = tables_.StageInitCellTypeTbl().GetInitCells(level.level)) {
        int top = 0;
        std::set<std::pair<int, int>> taken;
        for (const auto& c : start->InitCellList()) {
            // Raised before the cell is tested, so a start cell that is then skipped still pushes
            // the random rows up.
            top = std::max(top, c.y_);
            // The order matters: only a cell inside the board is entered in taken.
            if (!Inside({c.x_, c.y_}, level.x, level.yMax) || !taken.emplace(c.x_, c.y_).second)
                continue;
            (c.type_ == CellType::CT_GEM ? gems : mines) += 1;
        }
        // Once a stage has a start record, row 0 is closed to random cells even if the list is
        // empty, as top begins at 0.
        yLow = top + 1;
    }
    // Each kind is cut off at 0 by itself, so a surplus of one does not hide a need of the other:
    // GemMax 3 with 5 start gems and MineMax 4 with 1 start mine leave 0 + 3 = 3 to place, not 1.
    // The sum is 64-bit because two ints may overflow one.
    const std::int64_t toPlace = std::max(0, level.gemMax - gems) + std::int64_t{std::max(0, level.mineMax - mines)};
    const int randomRows = level.yMax - yLow;
    // With 7 columns, YMax 10 and the highest start cell in row 3, rows 4 to 9 are left and hold 6
    // * 7 = 42 cells. Without a free row the room is 0, and the message below names the start
    // cells as the cause.
    const std::int64_t room = randomRows > 0 ? std::int64_t{level.x} * randomRows : 0;
    if (toPlace > room && randomRows > 0) {
        const std::string rows = randomRows == 1 ? Fmt::Format("row {0} has", yLow)
                                                 : Fmt::Format("rows {0} to {1} have", yLow, level.yMax - 1);
        add(
            Fmt::Format("{0} room for {1} cells but {2} gems and mines are still to place after the start cells: "
                        "the board would never finish placing them",
                        rows, room, toPlace));
    } else if (toPlace > room) {
        add(Fmt::Format(
            "the start cells reach row {0} of YMax {1}: no row is left for the {2} gems and mines still to place",
            yLow - 1, level.yMax, toPlace));
    }

    // Start cells can exceed the maximum, and then they are what the stage holds: GemMax 3 with 5
    // start gems makes a goal of 5 reachable.
    const int gemsHeld = std::max(level.gemMax, gems);
    const int minesHeld = std::max(level.mineMax, mines);
    if (level.gem > gemsHeld)
        add(Fmt::Format("Gem {0} is above the {1} gems the stage holds: it cannot be won", level.gem, gemsHeld));
    if (level.mine > minesHeld)
        add(Fmt::Format("Mine {0} is above the {1} mines the stage holds: it cannot be won", level.mine, minesHeld));
}

void ContentChecks::StageBlockers(const TableFile& file) {
    for (const auto& row : file.Rows()) {
        if (!row.read)
            continue;
        // Called for its report alone; the monsters are checked even if the stage is unknown.
        StageOf(file, row);
        for (int n = 0; n < StageBlockerData::columnCount_; ++n) {
            const std::string idColumn = Fmt::Format("BlockerID{0:D2}", n);
            const int id = file.Int(row, idColumn);
            if (id == 0) {
                // The loader stops at the first empty id; anything after it is never read.
                for (int later = n + 1; later < StageBlockerData::columnCount_; ++later) {
                    const std::string laterId = Fmt::Format("BlockerID{0:D2}", later);
                    // Only the first id after the gap is named, which is enough to point at the
                    // empty column.
                    if (!file.Cell(row, laterId).empty()) {
                        problems_.Add(
                            file, row.line,
                            Fmt::Format("{0} is ignored: the row's monsters end at the empty {1}", laterId, idColumn));
                        break;
                    }
                }
                break;
            }
            if (!tables_.BlockerTbl().GetBlocker(id))
                problems_.Add(file, row.line, Fmt::Format("{0} {1} is not in BlockerTbl", idColumn, id));
            const std::string countColumn = Fmt::Format("Count{0:D2}", n);
            const std::string& count = file.Cell(row, countColumn);
            IntTwo slots;
            // A count that is filled in but does not convert passes this test, and NeverPlaced
            // then takes it as zeros.
            if (count.empty() || (CsvReader::ToIntN(count, slots) && slots.x <= 0)) {
                problems_.Add(
                    file, row.line,
                    Fmt::Format("{0} gives monster {1} no slot: write slots:returns, such as 2:0", countColumn, id));
                continue;
            }
            // An id that is not in BlockerTbl has been reported above, so its timing is not judged
            // as well.
            if (tables_.BlockerTbl().GetBlocker(id))
                NeverPlaced(file, row, n);
        }
    }
}

// Puts the row's numbers to the game's own spawn rule instead of repeating that rule here, so the
// two cannot drift apart. A monster that would never appear is a warning, not a problem.
void ContentChecks::NeverPlaced(const TableFile& file, const Row& row, int n) {
    const std::string countColumn = Fmt::Format("Count{0:D2}", n);
    const std::string delayColumn = Fmt::Format("Delay{0:D2}", n);
    IntTwo count;
    IntTwo delay;
    // A pair that does not convert loads as zeros, as the game reads it.
    if (!CsvReader::ToIntN(file.Cell(row, countColumn), count))
        count = {};
    if (!CsvReader::ToIntN(file.Cell(row, delayColumn), delay))
        delay = {};
    BlockerSpawnData rule;
    // Only the second number of the count and the first of the delay decide the outcome. The other
    // two are there for the message.
    rule.spawnTime_ = count.y;
    rule.startDelay_ = delay.x;
    if (BlockerManager::BlockerSpawnManagingData::GetsAnAttempt(rule))
        return;
    problems_.AddWarning(
        file, row.line,
        Fmt::Format("stage {0}'s BlockerID{1:D2} {2} never places a monster: {3} {4}:{5} keeps it from the start and "
                    "{6} {7}:{8} allows no attempt by turns; write {6} {7}:1 (or {7}:-1), or {3} 0:{5}",
                    file.Int(row, "Stage"), n, file.Int(row, Fmt::Format("BlockerID{0:D2}", n)), delayColumn, delay.x,
                    delay.y, countColumn, count.x, count.y));
}

void ContentChecks::InitCells(const TableFile& file) {
    std::map<std::tuple<int, int, int>, int> firstLine;  // (stage, x, y) of a placed cell → its row
    for (const auto& row : file.Rows()) {
        if (!row.read)
            continue;
        const StageLevelData* level = StageOf(file, row);
        // A row whose cell type is not a known word places nothing, so its position is not judged.
        if (!level || !Buildable(*level) ||
            StringToIdManager::ConvStringToCellType(file.Cell(row, "CellType")) == CellType::CT_EMPTY)
            continue;
        const IntTwo cell{file.Int(row, "X"), file.Int(row, "Y")};
        const bool fixed = level->yMax != 0;
        // With a fixed supply a start cell may lie in any of the YMax rows, while an endless stage
        // is measured by its Y.
        const int rows = fixed ? level->yMax : level->y;
        if (!Inside(cell, level->x, rows)) {
            problems_.Add(file, row.line,
                          Fmt::Format("cell {0}:{1} is outside stage {2}'s {3} columns by {4} rows ({5})", cell.x,
                                      cell.y, level->level, level->x, rows, fixed ? "YMax" : "Y"));
            continue;
        }
        // Cells off the board never reach this map, so a repeat is always one of a cell that was
        // within the board.
        if (auto [it, first] = firstLine.emplace(std::tuple{level->level, cell.x, cell.y}, row.line); !first)
            problems_.Add(file, row.line,
                          Fmt::Format("cell {0}:{1} of stage {2} again (first on row {3}): the board skips it", cell.x,
                                      cell.y, level->level, it->second));
    }
}

void ContentChecks::Tutorials(const TableFile& file) {
    for (const auto& row : file.Rows()) {
        if (!row.read || file.Int(row, "Stage") < 0)
            continue;  // a negative stage drops the step
        const StageLevelData* level = StageOf(file, row);
        if (!level || !Buildable(*level))
            continue;
        for (const char* column : {"ClickCell", "OpenCell"}) {
            std::vector<IntTwo> cells;  // the game's reading of "x:y/x:y", which takes one pair too
            StageTutorialTable::GetOpenCells(file.Cell(row, column), cells);
            for (const IntTwo cell : cells) {
                // Measured against the rows shown and not against YMax as the start cells are,
                // since a step has to point at something on the screen.
                if (Inside(cell, level->x, RowsShown(*level)))
                    continue;
                const bool finger = std::string_view(column) == "ClickCell";
                problems_.Add(file, row.line,
                              Fmt::Format("{0} {1}:{2} is off stage {3}'s board of {4} by {5}{6}", column, cell.x,
                                          cell.y, level->level, level->x, RowsShown(*level),
                                          finger ? " (leave ClickCell empty for no guide finger)" : ""));
            }
        }
    }
}

// Goes through the offers in file order, comparing each BuyTime with that of the read row before
// it, and notes whether the first offer contains clicks.
void ContentChecks::Sale(const TableFile& file) {
    const auto& words = StringToIdManager::Instance();
    const Row* previous = nullptr;
    bool firstOffer = true;  // the rows before the first whose BuyTime is above 0
    bool firstOfferHasClicks = false;
    for (const auto& row : file.Rows()) {
        if (!row.read)
            continue;
        const int buyTime = file.Int(row, "BuyTime");
        // Once false it stays false: with BuyTime 0, 0, 1, 0 only the first two rows belong to the
        // first offer, and the last is reported as a fall.
        firstOffer = firstOffer && buyTime <= 0;
        if (previous && buyTime < file.Int(*previous, "BuyTime"))
            problems_.Add(
                file, row.line,
                Fmt::Format("BuyTime {0} after BuyTime {1} on row {2}: the offer stops at the first row above "
                            "the purchases made, so BuyTime must not fall",
                            buyTime, file.Int(*previous, "BuyTime"), previous->line));
        const GoodsType gt = words.ConvStringToGoodsType(file.Cell(row, "Type"));
        if (firstOffer && gt == GoodsType::GT_Utility &&
            words.ConvStringToIdValue(gt, file.Cell(row, "Value")) ==
                static_cast<int>(UtilityID::Utility_ID_ClickCount))
            firstOfferHasClicks = true;
        // Set even after a reported row, so one fall gives one report: 0, 3, 1, 2 is faulted at 1
        // and not again at 2.
        previous = &row;
    }
    // Without a single read row previous is still null, and there is no offer to judge.
    if (previous && !firstOfferHasClicks)
        problems_.Add(file, 0, "no utility clickcount row with BuyTime 0: the first offer holds no clicks");
}

// The two store ids matter only where Achieve is true. They are tested one by one, so a row that
// lacks both gives two problems.
void ContentChecks::Quests(const TableFile& file) {
    for (const auto& row : file.Rows()) {
        if (!row.read || !CsvReader::ToBoolean(file.Cell(row, "Achieve")))
            continue;
        for (const char* column : {"Google", "Apple"}) {
            if (file.Cell(row, column).empty())
                problems_.Add(file, row.line,
                              Fmt::Format("Achieve is true but {0} is empty: the achievement has no id", column));
        }
    }
}

}  // namespace cli
