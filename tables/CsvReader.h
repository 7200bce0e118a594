// Reads one data table (a header row and records of cells) and converts cell text into values.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ValueTypes.h"

class CsvReader {
public:
    enum class ColumnSeparatorOption : int { CSO_Default = 0, CSO_Tab = 1, CSO_Comma = 2 };

    // Parses a whole table held in memory; none stands for a missing text (logged, false).
    // True even when no line was kept: the reader then has no header and no records.
    bool ReadFromText(std::optional<std::string_view> text, ColumnSeparatorOption cso);
    // The same for a file, where CR, LF and CR LF all end a line. False when it cannot be read.
    bool ReadFromFile(const std::filesystem::path& filename, ColumnSeparatorOption cso);

    int Count() const { return static_cast<int>(records_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int CurrentIndex() const { return curIndex_; }
    // The 1-based line of the text that the current record came from (header and comments
    // counted), so tools can point a designer at "row N"; 0 without records.
    int LineNumber() const;
    // The cells the current record's line holds; the reader gives the empty text past them.
    int CellCount() const;
    // The 1-based line of the header; 0 without one.
    int HeaderLineNumber() const { return headerLine_; }
    // The text's lines as ReadFromText sees them: CR LF and LF end a line, a lone CR stays in it,
    // and a leading byte-order mark is dropped. Comment and empty lines are included.
    static std::vector<std::string_view> SplitLines(std::string_view text);

    void Front() { curIndex_ = 0; }
    bool Next();
    bool Prev();
    void Clear();

    // Cells of the current record; the empty string for a missing column, a short record,
    // or a reader without records.
    const std::string& Cell(std::string_view columnName) const;
    const std::string& Cell(int position) const;
    // Header matching ignores letter case; -1 for an empty or unknown name.
    int GetColumnIndex(std::string_view name) const;
    const std::string& GetColumnName(int idx) const;

    // Conversions of one cell. An empty input is silent (0, false, target untouched); any other
    // input that does not convert logs one error line.
    static int ToInt32(std::string_view str);
    static float ToSingle(std::string_view str);
    static bool ToBoolean(std::string_view str);
    // Parts split at any of `separators` are stored x first, so a later bad or missing part leaves
    // the earlier ones written. A bad part logs one line; too few parts give false silently;
    // extra parts are ignored.
    static bool ToIntN(std::string_view str, IntTwo& v) { return ToIntN(str, v, ":"); }
    static bool ToIntN(std::string_view str, IntThree& v) { return ToIntN(str, v, ":"); }
    static bool ToFloatN(std::string_view str, FloatTwo& v) { return ToFloatN(str, v, ":"); }
    static bool ToFloatN(std::string_view str, FloatThree& v) { return ToFloatN(str, v, ":"); }
    static bool ToIntN(std::string_view str, IntTwo& v, std::string_view separators);
    static bool ToIntN(std::string_view str, IntThree& v, std::string_view separators);
    static bool ToFloatN(std::string_view str, FloatTwo& v, std::string_view separators);
    static bool ToFloatN(std::string_view str, FloatThree& v, std::string_view separators);

    // `str` cut at every one of `separators`, empty parts kept ("a,,b," is four parts).
    static std::vector<std::string_view> Split(std::string_view str, std::string_view separators);

    static void FillZero(IntTwo& v) { v = {}; }
    static void FillZero(IntThree& v) { v = {}; }
    static void FillZero(FloatTwo& v) { v = {}; }
    static void FillZero(FloatThree& v) { v = {}; }

    // The whole table as "Columns:\n" and comma-terminated cells, to standard output or `out`.
    void PrintAll() const;
    void PrintAll(std::ostream& out) const;

private:
    struct Line {
        std::string_view text;
        int number;  // 1-based
    };
    // The first kept line is the header; without one the reader stays empty.
    void LinesParsing(const std::vector<Line>& lines, ColumnSeparatorOption cso);

    std::vector<std::string> columns_;            // empty until a text with a kept line is parsed
    std::vector<std::vector<std::string>> records_;
    std::vector<int> lineNumbers_;                // one per record
    int headerLine_ = 0;
    int curIndex_ = 0;
};
