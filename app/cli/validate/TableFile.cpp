#include "app/cli/validate/TableFile.h"

#include <algorithm>

#include "engine/platform/Resources.h"
#include "tables/StringToIdManager.h"

namespace cli {
namespace {

const std::string& Empty() {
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
    // The reader's own line rule: LF and CR LF end a line, a leading byte-order mark is dropped.
    std::string_view body = *text;
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    for (std::size_t start = 0; start <= body.size();) {
        std::size_t end = std::min(body.find('\n', start), body.size());
        std::string_view line = body.substr(start, end - start);
        if (end < body.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        lines_.emplace_back(line);
        start = end + 1;
    }
    for (std::size_t i = 0; i < lines_.size() && headerLine_ == 0; ++i) {
        if (!lines_[i].empty() && !lines_[i].starts_with("//"))
            headerLine_ = static_cast<int>(i) + 1;
    }

    reader_.ReadFromText(*text, schema.cso);
    if (reader_.Count() == 0)
        return;
    reader_.Front();
    do {
        Row row;
        row.line = reader_.LineNumber();
        row.read = Passes(schema.rule, reader_.Cell(schema.keyColumn));
        row.extraCells = !reader_.Cell(reader_.ColumnCount()).empty();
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
