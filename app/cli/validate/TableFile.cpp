/*
 * Loads one table's text, runs it through the game's CsvReader and keeps every record with its
 * cells in schema column order. The constructor does all the reading; the lookups then work on the
 * stored rows and convert text to numbers only when asked. Rows the game would skip are kept too,
 * so a check has to look at Row::read itself.
 */
#include "app/cli/validate/TableFile.h"

#include "engine/platform/Resources.h"
#include "tables/StringToIdManager.h"

namespace cli {
namespace {

const std::string& Empty() {
    // Cell returns a reference, so the empty result needs storage that outlives the call.
    static const std::string empty;
    return empty;
}

bool Passes(RowRule rule, std::string_view key) {
    switch (rule) {
        case RowRule::KeyNotZero: return CsvReader::ToInt32(key) != 0;
        case RowRule::KeyAboveZero: return CsvReader::ToInt32(key) > 0;
        case RowRule::KeyNotEmpty: return !key.empty();
        case RowRule::KeyIsGoodsWord:
            return StringToIdManager::Instance().ConvStringToGoodsType(key) != GoodsType::GT_None;
    }
    return false;
}

}  // namespace

TableFile::TableFile(const TableSchema& schema, int index) : schema_(&schema), index_(index) {
    auto text = engine::Resources::LoadText(schema.name);
    if (!text) {
        missing_ = true;
        return;
    }
    for (std::string_view line : CsvReader::SplitLines(*text))
        lines_.emplace_back(line);
    reader_.ReadFromText(*text, schema.cso);
    // The do-while below takes a first record for granted, so a table without records stops here,
    // with its lines kept and no rows.
    if (reader_.Count() == 0)
        return;
    reader_.Front();
    do {
        Row row;
        row.line = reader_.LineNumber();
        row.read = Passes(schema.rule, reader_.Cell(schema.keyColumn));
        // Column indexes start at 0, so ColumnCount() names the first cell past the header.
        row.extraCells = !reader_.Cell(reader_.ColumnCount()).empty();
        row.cellCount = reader_.CellCount();
        for (const auto& c : schema.columns)
            row.cells.push_back(reader_.Cell(c.name));
        rows_.push_back(std::move(row));
    } while (reader_.Next());
}

const std::string& TableFile::Cell(const Row& row, std::string_view column) const {
    const auto& cols = schema_->columns;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].name == column)
            return row.cells[i];
    }
    return Empty();
}

int TableFile::Int(const Row& row, std::string_view column) const { return CsvReader::ToInt32(Cell(row, column)); }

float TableFile::Float(const Row& row, std::string_view column) const { return CsvReader::ToSingle(Cell(row, column)); }

}  // namespace cli
