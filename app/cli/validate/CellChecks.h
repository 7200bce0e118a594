// The checks every table gets from its schema: the file and its header, every cell read as its
// column's kind, text keys, and second rows of a key that lookups never reach.
#pragma once
#include <string>

#include "app/cli/validate/LogProbe.h"
#include "app/cli/validate/ProblemList.h"
#include "app/cli/validate/TableFile.h"

class TableManager;

namespace cli {

class CellChecks {
public:
    CellChecks(const TableManager& tables, LogProbe& probe, ProblemList& problems)
        : tables_(tables), probe_(probe), problems_(problems) {}

    void Check(const TableFile& file);

private:
    // False when the file has no rows worth looking at.
    bool CheckFile(const TableFile& file);
    void CheckHeader(const TableFile& file);
    void CheckRow(const TableFile& file, const TableFile::Row& row);
    // What is wrong with a non-empty cell, or the empty string.
    std::string CellFault(const TableFile& file, const TableFile::Row& row, const ColumnSpec& column,
                          const std::string& cell);
    std::string TextKeyFault(const std::string& key) const;
    void CheckDuplicates(const TableFile& file);

    const TableManager& tables_;
    LogProbe& probe_;
    ProblemList& problems_;
};

}  // namespace cli
