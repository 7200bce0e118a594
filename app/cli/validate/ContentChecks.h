// The checks that need to know what a table means: boards the game can build, stages and ids
// that exist, language codes, tutorial cells on the board, drop weights, the sale's order.
#pragma once
#include <string_view>
#include <vector>

#include "app/cli/validate/ProblemList.h"
#include "app/cli/validate/TableFile.h"

class TableManager;
struct StageLevelData;

#include "scenes/templates/CellTemplate.h"

namespace cli {

// The widest board a screen takes: the stage scene's cells are CellTemplate::kScale world units
// (128 interface units each), and the 720-unit canvas holds that many whole cells. Rows are limited
// by the board itself (10 shown at most).
inline constexpr int kMaxColumns = static_cast<int>(720.0f / (CellTemplate::kScale * 128.0f));
inline constexpr int kMaxRowsShown = 10;

class ContentChecks {
public:
    // `files` are all fourteen tables, so one table's checks may read another's header.
    ContentChecks(const TableManager& tables, const std::vector<TableFile>& files, ProblemList& problems)
        : tables_(tables), files_(files), problems_(problems) {}

    void Check(const TableFile& file);

private:
    using Row = TableFile::Row;

    void Languages(const TableFile& file);
    void Drops(const TableFile& file);
    void Briefings(const TableFile& file);
    void Levels(const TableFile& file);
    void Board(const TableFile& file, const Row& row, const StageLevelData& level);
    void FixedSupply(const TableFile& file, const Row& row, const StageLevelData& level);
    void StageBlockers(const TableFile& file);
    // Warns of entry group n of a stage monster row that can never place its monsters.
    void NeverPlaced(const TableFile& file, const Row& row, int n);
    void InitCells(const TableFile& file);
    void Tutorials(const TableFile& file);
    void Sale(const TableFile& file);
    void Quests(const TableFile& file);

    // The row's stage as a level record; none, after a problem line, when LevelTbl has no such stage.
    const StageLevelData* StageOf(const TableFile& file, const Row& row);
    const TableFile* File(std::string_view name) const;

    const TableManager& tables_;
    const std::vector<TableFile>& files_;
    ProblemList& problems_;
};

}  // namespace cli
