/*
 * Checks one table file against its schema and adds what it finds to the problem list. Check works
 * from the outside in: the file as a whole, its header, its cells row by row, and then repeated
 * keys; when the first step finds no rows to look at, the rest is left out. Cells are tried with
 * the CsvReader conversions and the word lookups instead of patterns written here, with the log
 * probe telling whether a number or truth value was read without complaint.
 */
#include "app/cli/validate/CellChecks.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/cli/validate/Utf8.h"
#include "tables/StringToIdManager.h"
#include "tables/TableManager.h"
#include "util/TextFormat.h"

namespace cli {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which the bytes of non-ASCII text are where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The result is a view into s, so the text behind s has to outlive it. A text of nothing but
// spaces and tabs gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

const char* IdWordOf(GoodsType gt) {
    switch (gt) {
        case GoodsType::GT_Item: return "an item word";
        case GoodsType::GT_Utility: return "a utility word";
        case GoodsType::GT_Money: return "a money word";
        case GoodsType::GT_None: break;
    }
    return "an id word";
}

// The kinds whose cells CheckDuplicates compares without regard to letter case.
bool IsWordKind(CellKind k) {
    return k == CellKind::GoodsType || k == CellKind::GoodsId || k == CellKind::MoneyId || k == CellKind::ItemId ||
           k == CellKind::QuestType || k == CellKind::CellType;
}

}  // namespace

void CellChecks::Check(const TableFile& file) {
    if (!CheckFile(file))
        return;
    CheckHeader(file);
    for (const auto& row : file.Rows())
        CheckRow(file, row);
    CheckDuplicates(file);
}

// A file that is missing, has no header or has no rows ends the checks. A lone CR or a bad
// encoding is reported too, but the later steps still run.
bool CellChecks::CheckFile(const TableFile& file) {
    if (file.Missing()) {
        // Row 0 stands for the file as a whole, where no single line is to blame.
        problems_.Add(file, 0, "missing");
        return false;
    }
    const auto& lines = file.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find('\r') != std::string::npos) {
            // Lines are indexed from 0 here but reported from 1, hence the + 1.
            problems_.Add(file, static_cast<int>(i) + 1,
                          "a lone CR ends no line: save the file with LF or CR LF line ends (first such line)");
            break;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsUtf8(lines[i])) {
            problems_.Add(file, static_cast<int>(i) + 1,
                          "not UTF-8 text: binary data, or saved in another encoding (first such line)");
            break;
        }
    }
    if (file.HeaderLine() == 0) {
        problems_.Add(file, 0, "no header row: the file holds nothing but comments and empty lines");
        return false;
    }
    if (file.Rows().empty()) {
        problems_.Add(file, file.HeaderLine(), "no rows under the header: the game loads nothing from it");
        return false;
    }
    return true;
}

// Looks from the schema to the header only: a header column that the schema does not know is not
// reported.
void CellChecks::CheckHeader(const TableFile& file) {
    const CsvReader& cr = file.Reader();
    for (const auto& column : file.Schema().columns) {
        if (cr.GetColumnIndex(column.name) >= 0)
            continue;
        std::string what = TextFormat::Format("no column \"{0}\"", column.name);
        for (int i = 0; i < cr.ColumnCount(); ++i) {
            // Both names are compared in lower case, the header's without its blanks: a header
            // cell " Code " is offered as the likely reason why the column Code was not found.
            if (Lower(TrimBlanks(cr.GetColumnName(i))) == Lower(column.name)) {
                what += TextFormat::Format(" (the header's {0} has blanks around it)",
                                           ProblemList::Quote(cr.GetColumnName(i)));
                break;
            }
        }
        problems_.Add(file, file.HeaderLine(), what);
    }
}

// The row's cells are indexed like the schema's columns, not in the order of the header. A wrong
// cell count does not end the checks, so one row can give several problems.
void CellChecks::CheckRow(const TableFile& file, const TableFile::Row& row) {
    const TableSchema& schema = file.Schema();
    if (row.extraCells) {
        problems_.Add(file, row.line,
                      TextFormat::Format("more cells than the header's {0}: a comma or tab inside a cell splits it",
                                         file.Reader().ColumnCount()));
    }
    if (row.read && row.cellCount < file.Reader().ColumnCount()) {
        problems_.Add(file, row.line,
                      TextFormat::Format("{0} of the header's {1} cells: the row is cut short, and the game reads the "
                                         "missing ones as 0 or empty",
                                         row.cellCount, file.Reader().ColumnCount()));
    }
    const auto& words = StringToIdManager::Instance();
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        const ColumnSpec& column = schema.columns[i];
        // A skipped row is never converted, so only its key can make the game complain.
        if (!row.read && column.name != schema.keyColumn)
            continue;
        const std::string& cell = row.cells[i];
        if (cell.empty()) {
            // An empty cell is a fault when the schema requires the column, or when it is an id
            // whose type word in the same row is a known one. A column that the header lacks is
            // passed over, since CheckHeader has reported it once and it would otherwise come up
            // again for every row.
            const bool idOfKnownGoods =
                column.kind == CellKind::GoodsId &&
                words.ConvStringToGoodsType(file.Cell(row, column.typeColumn)) != GoodsType::GT_None;
            if ((column.required || idOfKnownGoods) && file.Reader().GetColumnIndex(column.name) >= 0)
                problems_.Add(file, row.line, TextFormat::Format("{0} is empty", column.name));
            continue;
        }
        if (std::string fault = CellFault(file, row, column, cell); !fault.empty())
            problems_.Add(file, row.line,
                          TextFormat::Format("{0} {1} {2}", column.name, ProblemList::Quote(cell), fault));
    }
}

// The fault is the end of a sentence that CheckRow begins with the column and the quoted cell, so
// a new text must start with a verb: Stage "abc" is not a 32-bit whole number.
std::string CellChecks::CellFault(const TableFile& file, const TableFile::Row& row, const ColumnSpec& column,
                                  const std::string& cell) {
    const auto& words = StringToIdManager::Instance();
    // The conversion's own return value decides here, and what Silent answers is ignored. The Int,
    // Float and Bool kinds below go by Silent instead.
    const auto readsIntPair = [&](std::string_view text) {
        IntTwo v;
        bool read = false;
        probe_.Silent([&] { read = CsvReader::ToIntN(text, v); });
        return read;
    };
    const auto floatPairFault = [&](const char* what) -> std::string {
        FloatTwo v;
        bool read = false;
        probe_.Silent([&] { read = CsvReader::ToFloatN(cell, v); });
        return read ? "" : what;
    };
    switch (column.kind) {
        case CellKind::Text: return "";
        case CellKind::TextKey: return TextKeyFault(cell);
        case CellKind::Int: {
            int v = 0;
            // The value cannot show a failed conversion, since 0 is also a valid cell, so the
            // probe's answer is what counts.
            if (!probe_.Silent([&] { v = CsvReader::ToInt32(cell); }))
                return "is not a 32-bit whole number";
            return column.notNegative && v < 0 ? "is below 0" : "";
        }
        case CellKind::Float:
            return probe_.Silent([&] { CsvReader::ToSingle(cell); }) ? "" : "is not a number such as 0.12";
        case CellKind::Bool:
            return probe_.Silent([&] { CsvReader::ToBoolean(cell); }) ? "" : "is neither true nor false";
        case CellKind::IntPair: return readsIntPair(cell) ? "" : "is not two whole numbers joined by \":\"";
        case CellKind::FloatPair: return floatPairFault("is not two numbers joined by \":\"");
        case CellKind::HighLight:
            // The two words are compared exactly and before the pair is tried, as they would not
            // read as numbers.
            if (cell == "None" || cell == "All")
                return "";
            return floatPairFault("is not None, All or two numbers joined by \":\" (letter case matters)");
        case CellKind::RoundMask:
            return cell == "Circle" || cell == "Quad" ? "" : "is not Circle or Quad (letter case matters)";
        case CellKind::OpenCells: {
            std::size_t start = 0;
            while (true) {
                // The min turns "not found" into the cell's end, which closes the last part and
                // then the loop: "1:2/3:4" is read as "1:2" and "3:4". After a trailing slash one
                // more, empty part is tried.
                const std::size_t end = std::min(cell.find('/', start), cell.size());
                const std::string_view part = std::string_view(cell).substr(start, end - start);
                if (!readsIntPair(part))
                    return TextFormat::Format("has a part {0} that is not two whole numbers joined by \":\"",
                                              ProblemList::Quote(part));
                if (end == cell.size())
                    return "";
                start = end + 1;
            }
        }
        case CellKind::GoodsType:
            return words.ConvStringToGoodsType(cell) != GoodsType::GT_None ? "" : "is not a goods word";
        case CellKind::GoodsId: {
            // Which words are valid ids depends on the type word in the row, so the same id can be
            // right under one type and wrong under another. The lookup's 0 counts as "no such
            // word".
            const GoodsType gt = words.ConvStringToGoodsType(file.Cell(row, column.typeColumn));
            if (gt == GoodsType::GT_None)
                return "";  // the entry does not exist, or its type is already reported
            return words.ConvStringToIdValue(gt, cell) != 0 ? "" : TextFormat::Format("is not {0}", IdWordOf(gt));
        }
        case CellKind::MoneyId:
            return words.ConvStringToMoneyID(cell) != MoneyID::Money_ID_None ? "" : "is not a money word";
        case CellKind::ItemId:
            return words.ConvStringToItemID(cell) != ItemID::Item_ID_None ? "" : "is not an item word";
        case CellKind::QuestType:
            return words.ConvStringToQuestType(cell) != QuestType::QT_None ? "" : "is not a quest word";
        case CellKind::CellType:
            return StringToIdManager::ConvStringToCellType(cell) != CellType::CT_EMPTY ? "" : "is not Gem or Mine";
    }
    return "";
}

// A key can be in TextTbl and still be at fault, when its text in the default language is absent
// or empty.
std::string CellChecks::TextKeyFault(const std::string& key) const {
    const TextManager::TextList* list = tables_.TextMng().FindTextList(key);
    if (!list)
        return "is not a key of TextTbl";
    const auto& texts = list->Texts();
    // Index 1 is the place of the language with code 1, the one whose name is looked up below. The
    // size test comes first because a list may be shorter than that.
    if (texts.size() > 1 && !texts[1].empty())
        return "";
    std::string language = "language 1";
    for (const auto& l : tables_.LanguageTbl().LanguageList()) {
        if (l.code_ == 1) {
            language = l.enumString_;
            break;
        }
    }
    return TextFormat::Format("has no text in {0}, the default language", language);
}

// The first row with a key keeps its place in the map, and later ones are reported against it:
// equal keys on rows 4, 7 and 9 give two problems, both naming row 4.
void CellChecks::CheckDuplicates(const TableFile& file) {
    const TableSchema& schema = file.Schema();
    if (schema.uniqueColumns.empty())
        return;
    std::map<std::vector<std::string>, int> firstLine;
    for (const auto& row : file.Rows()) {
        // A skipped row must not count as the first holder of a key, or the row that is really
        // read would be reported as the repeat.
        if (!row.read)
            continue;
        std::vector<std::string> key;
        std::string shown;
        for (const auto& name : schema.uniqueColumns) {
            // The result is used without a test for the end, so a name in uniqueColumns must also
            // be among the schema's columns.
            const auto spec = std::find_if(schema.columns.begin(), schema.columns.end(),
                                           [&](const ColumnSpec& c) { return c.name == name; });
            const std::string& cell = file.Cell(row, name);
            // Whole numbers are compared by value, so two spellings that read as the same number
            // clash. Words are compared in lower case, and other kinds exactly as written.
            if (spec->kind == CellKind::Int)
                key.push_back(std::to_string(file.Int(row, name)));
            else
                key.push_back(IsWordKind(spec->kind) ? Lower(cell) : cell);
            // The message shows the cells as they stand in the file, not in the form used for
            // comparing.
            shown += (shown.empty() ? "" : ", ") + cell;
        }
        // An entry already there is left unchanged, so it->second is still the line of the first
        // row. The key is not used again after the move.
        const auto [it, first] = firstLine.emplace(std::move(key), row.line);
        if (first)
            continue;
        std::string names;
        for (const auto& name : schema.uniqueColumns)
            names += (names.empty() ? "" : ", ") + name;
        problems_.Add(
            file, row.line,
            TextFormat::Format("{0} {1} again (first on row {2})", names, ProblemList::Quote(shown), it->second));
    }
}

}  // namespace cli
