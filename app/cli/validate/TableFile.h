// One table file read again as the game reads it, keeping the file line of every record.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/validate/TableSchema.h"
#include "tables/CsvReader.h"

namespace cli {

class TableFile {
public:
    struct Row {
        int line = 0;                    // 1-based line of the file
        bool read = false;               // its key passes the table's rule, so the game reads it
        bool extraCells = false;         // a cell past the header's last column holds text
        int cellCount = 0;               // cells on its line
        std::vector<std::string> cells;  // one per schema column, as the reader gives them
    };

    // Reads the table's resource; the words of `StringToIdManager` must be filled.
    TableFile(const TableSchema& schema, int index);

    const TableSchema& Schema() const { return *schema_; }
    const std::string& Name() const { return schema_->name; }
    int Index() const { return index_; }  // load order
    bool Missing() const { return missing_; }
    const CsvReader& Reader() const { return reader_; }
    // The file's lines without their line ends; a lone CR is no line end and stays in.
    const std::vector<std::string>& Lines() const { return lines_; }
    int HeaderLine() const { return reader_.HeaderLineNumber(); }  // 0 without a header
    const std::vector<Row>& Rows() const { return rows_; }

    // The row's cell of a schema column; the empty string for a column the schema lacks.
    const std::string& Cell(const Row& row, std::string_view column) const;
    // The cell converted as the game converts it (conversion faults are reported elsewhere).
    int Int(const Row& row, std::string_view column) const;
    float Float(const Row& row, std::string_view column) const;

private:
    const TableSchema* schema_;
    int index_;
    bool missing_ = false;
    std::vector<std::string> lines_;
    CsvReader reader_;
    std::vector<Row> rows_;
};

}  // namespace cli
