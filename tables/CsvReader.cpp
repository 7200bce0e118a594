/*
 * Turns delimited text into a header and records of owned strings, then serves cells through a
 * movable current record. Both readers strip the byte-order mark, drop empty and // lines while
 * still counting them, and hand the rest to LinesParsing, which clears the old table first. Cell
 * finds a column by name and answers from the record at curIndex_, so a caller checks Count(),
 * starts with Front() and steps with Next(). The static converters work on cell text alone and do
 * not touch the table.
 */
#include "tables/CsvReader.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <type_traits>

#include "util/LogWrapper.h"

namespace {

// Cell and GetColumnName return references, so a miss needs a string that outlives the call; all
// misses share this one.
const std::string& EmptyCell() {
    static const std::string empty;
    return empty;
}

// The blanks that number and flag texts may carry around them.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // For " 12 " first is 1 and the last non-blank is at 2, so 2 - 1 + 1 = 2 characters are taken.
    // The result is a view into s, not a copy.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters change, whatever the locale, so other bytes of a UTF-8 header must match
// exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// A leading UTF-8 byte-order mark is not part of the first header cell: editors that save
// "UTF-8 with BOM" would otherwise hide the first column from every lookup.
std::string_view StripBom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // substr clamps its length, so a text shorter than the mark is compared without reading past
    // its end.
    return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

std::string_view Separators(CsvReader::ColumnSeparatorOption cso) {
    switch (cso) {
        case CsvReader::ColumnSeparatorOption::CSO_Tab: return "\t";
        case CsvReader::ColumnSeparatorOption::CSO_Comma: return ",";
        case CsvReader::ColumnSeparatorOption::CSO_Default: break;
    }
    // By default a tab and a comma both cut, so a tab-separated table with commas inside its texts
    // needs CSO_Tab.
    return "\t,";
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// Cosmetic quote removal: a doubled quote stands for one, every other quote goes.
void RemoveQuotes(std::string& cell) {
    if (cell.find('"') == std::string::npos)
        return;
    // Doubled quotes are parked as @@@@ while the single ones are erased, then brought back: "say
    // ""hi""" becomes say "hi".
    ReplaceAll(cell, "\"\"", "@@@@");
    std::erase(cell, '"');
    ReplaceAll(cell, "@@@@", "\"");
}

// Only // at the very start marks a comment; a line with a blank before it, or of blanks alone, is
// kept.
bool IsKept(std::string_view line) { return !line.empty() && !line.starts_with("//"); }

// A number with an optional sign; the digit (or point) check keeps out what from_chars
// would also take ("inf", "nan", a second sign).
template <class T>
const char* ParseNumber(std::string_view str, T& out) {
    const std::string_view t = Trim(str);
    std::string_view body = t;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    const bool isFloat = std::is_floating_point_v<T>;
    if (body.empty() || !(IsDigit(body.front()) || (isFloat && body.front() == '.')))
        return isFloat ? "not a decimal number" : "not a whole number";
    // from_chars accepts a minus but not a plus, so only the plus is skipped. t cannot be empty
    // here, because body is not.
    const char* first = t.front() == '+' ? t.data() + 1 : t.data();
    const char* last = t.data() + t.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(first, last, out, std::chars_format::general);
    else
        r = std::from_chars(first, last, out);
    if (r.ec == std::errc::result_out_of_range)
        return isFloat ? "out of the single-precision range" : "out of the 32-bit range";
    // The whole text must be used up: "12abc" stops at the a and fails, though out already holds
    // 12. Callers must not use out after a fault.
    if (r.ec != std::errc() || r.ptr != last)
        return isFloat ? "not a decimal number" : "not a whole number";
    return nullptr;
}

// Reads the first N parts of `str` into the components one after the other, x first: a bad
// part logs one line ("all" is one bad part), running out of parts is silent ("5" is no pair).
template <class T, class V, std::size_t N>
bool ToParts(std::string_view str, std::string_view separators, V& v, T V::*const (&components)[N],
             std::string_view message) {
    if (str.empty())
        return false;
    const auto parts = CsvReader::Split(str, separators);
    for (std::size_t i = 0; i < N; ++i) {
        if (i == parts.size())
            return false;
        T value{};
        if (const char* fault = ParseNumber(parts[i], value)) {
            LogWrapper::Instance().Logf(LogType::LT_Error, message, str,
                                        TextFormat::Format("part {0} is {1}", i + 1, fault));
            return false;
        }
        // For "3:x" split at the colon, the first component is already 3 when part 2 fails, so a
        // false result can leave v half updated.
        v.*components[i] = value;
    }
    return true;
}

}  // namespace

std::vector<std::string_view> CsvReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const std::string_view body = StripBom(text);
    // The <= lets a closing newline yield a last empty line: "a\n" gives "a" and "", and an empty
    // text gives one empty line. After a last line without a newline, start becomes size + 1 and
    // the loop ends.
    for (std::size_t start = 0; start <= body.size();) {
        auto end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(start, end - start);
        // A CR is cut only when an LF follows it; one at the very end of the text stays in the
        // line.
        if (end < body.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool CsvReader::ReadFromText(std::optional<std::string_view> text, ColumnSeparatorOption cso) {
    if (!text) {
        // A table read earlier survives this failure, because only LinesParsing clears it; the
        // failures in ReadFromFile behave the same.
        LogWrapper::Instance().Logf(LogType::LT_Error, "CsvReader.ReadFromText() text: {0}, \nexception msg:{1}", "",
                                    "the text is missing");
        return false;
    }
    std::vector<Line> lines;
    int number = 0;
    for (std::string_view line : SplitLines(*text)) {
        ++number;
        if (IsKept(line))
            lines.push_back({line, number});
    }
    // The lines are views into the caller's text; LinesParsing copies each cell, so the text may
    // go away afterwards.
    LinesParsing(lines, cso);
    return true;
}

bool CsvReader::ReadFromFile(const std::filesystem::path& filename, ColumnSeparatorOption cso) {
    std::error_code ec;
    // Binary mode keeps CR and LF as they stand, so the scan below sees the same bytes on every
    // platform.
    std::ifstream in(filename, std::ios::binary);
    // The overload with ec reports failure without throwing. The regular-file test also turns away
    // directories, which some platforms let a stream open.
    if (!std::filesystem::is_regular_file(filename, ec) || !in) {
        LogWrapper::Instance().Logf(LogType::LT_Error, "CsvReader.ReadFromFile() filename:{0}, exception msg:{1}",
                                    filename.string(), "the file cannot be opened");
        return false;
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        LogWrapper::Instance().Logf(LogType::LT_Error, "CsvReader.ReadFromFile() filename:{0}, exception msg:{1}",
                                    filename.string(), "the file cannot be read");
        return false;
    }
    // In a file CR, LF and CR LF all end a line.
    std::vector<Line> lines;
    const std::string_view body = StripBom(content);
    int number = 0;
    for (std::size_t start = 0; start < body.size();) {
        auto end = body.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view line = body.substr(start, end - start);
        ++number;
        if (IsKept(line))
            lines.push_back({line, number});
        // CR LF is stepped over as one ending and so counts as one line: in "a\r\nb" end is 1 and
        // the next start is 3.
        start = end + ((end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n') ? 2 : 1);
    }
    LinesParsing(lines, cso);
    return true;
}

void CsvReader::LinesParsing(const std::vector<Line>& lines, ColumnSeparatorOption cso) {
    Clear();
    if (lines.empty())
        return;
    const std::string_view separators = Separators(cso);
    headerLine_ = lines.front().number;
    for (std::string_view cell : CsvReader::Split(lines.front().text, separators))
        columns_.emplace_back(cell);
    records_.reserve(lines.size() - 1);
    lineNumbers_.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> record;
        // The line is cut before quotes are removed, so a separator inside quotes still starts a
        // new cell. A record may be shorter or longer than the header; no padding is done here.
        for (std::string_view cell : CsvReader::Split(lines[i].text, separators)) {
            record.emplace_back(cell);
            RemoveQuotes(record.back());
        }
        records_.push_back(std::move(record));
        // Kept parallel to records_, because curIndex_ indexes both.
        lineNumbers_.push_back(lines[i].number);
    }
}

int CsvReader::LineNumber() const { return records_.empty() ? 0 : lineNumbers_[curIndex_]; }

int CsvReader::CellCount() const { return records_.empty() ? 0 : static_cast<int>(records_[curIndex_].size()); }

bool CsvReader::Next() {
    // On the last record the index stays put, so a do-while loop that starts at Front() visits
    // each record once. Without records 0 + 1 >= 0 holds and the answer is false as well.
    if (curIndex_ + 1 >= Count())
        return false;
    ++curIndex_;
    return true;
}

bool CsvReader::Prev() {
    if (curIndex_ <= 0)
        return false;
    --curIndex_;
    return true;
}

void CsvReader::Clear() {
    columns_.clear();
    records_.clear();
    lineNumbers_.clear();
    headerLine_ = 0;
    curIndex_ = 0;
}

const std::string& CsvReader::Cell(std::string_view columnName) const { return Cell(GetColumnIndex(columnName)); }

// The reference points into records_ for a cell that exists, so it must not be used after Clear()
// or another successful read.
const std::string& CsvReader::Cell(int position) const {
    if (records_.empty() || position < 0)
        return EmptyCell();
    const auto& record = records_[curIndex_];
    return static_cast<std::size_t>(position) < record.size() ? record[position] : EmptyCell();
}

int CsvReader::GetColumnIndex(std::string_view name) const {
    if (name.empty())
        return -1;
    // With duplicate names the leftmost column wins. Each call scans the header, so a caller
    // reading many records can fetch the index once and use Cell(int).
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (EqualsIgnoreCase(columns_[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& CsvReader::GetColumnName(int idx) const {
    return (idx >= 0 && idx < ColumnCount()) ? columns_[idx] : EmptyCell();
}

std::vector<std::string_view> CsvReader::Split(std::string_view str, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (auto pos = str.find_first_of(separators); pos != std::string_view::npos;
         pos = str.find_first_of(separators, start)) {
        parts.push_back(str.substr(start, pos - start));
        start = pos + 1;
    }
    // A separator at the end leaves start equal to str.size(), where substr gives an empty view
    // instead of throwing. An empty str therefore gives one empty part, not none.
    parts.push_back(str.substr(start));
    return parts;
}

int CsvReader::ToInt32(std::string_view str) {
    int value = 0;
    if (str.empty())
        return 0;
    if (const char* fault = ParseNumber(str, value)) {
        LogWrapper::Instance().Logf(LogType::LT_Error, "Error{1}, Convert To Int32 string{0}", str,
                                    TextFormat::Format(": {0}", fault));
        // Returns a plain 0 rather than value, which may hold the digits read before the fault.
        // Blanks alone are not an empty input, so they end up here too.
        return 0;
    }
    return value;
}

float CsvReader::ToSingle(std::string_view str) {
    float value = 0;
    if (str.empty())
        return 0;
    if (const char* fault = ParseNumber(str, value)) {
        LogWrapper::Instance().Logf(LogType::LT_Error, "Error{1}, Convert To float string{0}", str,
                                    TextFormat::Format(": {0}", fault));
        return 0;
    }
    return value;
}

bool CsvReader::ToBoolean(std::string_view str) {
    if (str.empty())
        return false;
    const std::string_view t = Trim(str);
    if (EqualsIgnoreCase(t, "true"))
        return true;
    // Only the two words count, in upper or lower case: "1" or "yes" is logged and gives false.
    if (!EqualsIgnoreCase(t, "false"))
        LogWrapper::Instance().Logf(LogType::LT_Error, "Error{1}, Convert To boolean string{0}", str,
                                    ": not true or false");
    return false;
}

bool CsvReader::ToIntN(std::string_view str, IntTwo& v, std::string_view separators) {
    // The array's length sets how many parts ToParts requires, and its order decides which
    // component each part fills.
    static constexpr int IntTwo::*kParts[] = {&IntTwo::x, &IntTwo::y};
    return ToParts(str, separators, v, kParts, "Error: {1}, Convert To IntTwo string: {0}");
}

bool CsvReader::ToIntN(std::string_view str, IntThree& v, std::string_view separators) {
    static constexpr int IntThree::*kParts[] = {&IntThree::x, &IntThree::y, &IntThree::z};
    return ToParts(str, separators, v, kParts, "Error: {1}, Convert To IntThree string: {0}");
}

bool CsvReader::ToFloatN(std::string_view str, FloatTwo& v, std::string_view separators) {
    static constexpr float FloatTwo::*kParts[] = {&FloatTwo::x, &FloatTwo::y};
    return ToParts(str, separators, v, kParts, "Error: {1}, Convert To FloatTwo string{0}");
}

bool CsvReader::ToFloatN(std::string_view str, FloatThree& v, std::string_view separators) {
    static constexpr float FloatThree::*kParts[] = {&FloatThree::x, &FloatThree::y, &FloatThree::z};
    return ToParts(str, separators, v, kParts, "Error: {1}, Convert To FloatThree string{0}");
}

void CsvReader::PrintAll() const { PrintAll(std::cout); }

void CsvReader::PrintAll(std::ostream& out) const {
    out << "Columns:\n";
    for (const auto& cell : columns_)
        out << cell << ',';
    for (const auto& record : records_) {
        // The break comes before each record, because the row above has not ended its line; the
        // last row is closed after the loop.
        out << '\n';
        for (const auto& cell : record)
            out << cell << ',';
    }
    out << '\n';
}
