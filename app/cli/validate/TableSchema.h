// What validate knows of each table: its file, its separators, which rows the game reads, and
// the kind of every column it reads.
#pragma once
#include <string>
#include <vector>

#include "tables/CsvReader.h"

namespace cli {

enum class CellKind : int {
    Text,       // taken as written
    TextKey,    // a key of the text table
    Int,        // CsvReader::ToInt32
    Float,      // CsvReader::ToSingle
    Bool,       // CsvReader::ToBoolean
    IntPair,    // "x:y", CsvReader::ToIntN
    FloatPair,  // "x:y", CsvReader::ToFloatN
    GoodsType,
    GoodsId,  // an id word of the goods type named by the column's typeColumn
    MoneyId,
    ItemId,
    QuestType,
    CellType,
    HighLight,  // "None", "All" or a FloatPair
    RoundMask,  // "Circle" or "Quad"
    OpenCells,  // IntPairs joined by "/"
};

// Which rows the game reads, judged by the key column; the others it skips without a word.
enum class RowRule : int { KeyNotZero, KeyAboveZero, KeyNotEmpty, KeyIsGoodsWord };

struct ColumnSpec {
    std::string name;
    CellKind kind;
    bool required = false;   // an empty cell in a read row is a problem too
    std::string typeColumn;  // GoodsId only
    bool notNegative = false;  // Int only: a price, count, ratio, life or reward below 0 is a problem
};

struct TableSchema {
    std::string name;  // the resource name, "LevelTbl"
    CsvReader::ColumnSeparatorOption cso;
    RowRule rule;
    std::string keyColumn;
    std::vector<std::string> uniqueColumns;  // lookups find the first row of these values; empty: none
    std::vector<ColumnSpec> columns;         // the key column included
};

// The fourteen tables in the game's load order.
const std::vector<TableSchema>& TableSchemas();

}  // namespace cli
