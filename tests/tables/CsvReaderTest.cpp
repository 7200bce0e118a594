// The table reader: line splitting, comments, separators, quotes, lookups, conversions and bad input.
#include "tables/CsvReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "TableTestSupport.h"

namespace {

using tabletest::CSO;
using tabletest::LogCapture;
using tabletest::Read;

// Checks the reader by comparing what it gives back with expected tables written out in full.
// Header and Rows flatten a reader into plain vectors, so one comparison covers a whole table;
// Rows moves the current record and leaves it on the last one. Log lines are part of the checked
// behaviour: a LogCapture is made before the call under test, then its lines are counted or
// compared word for word. The conversions are static calls on a piece of text, so their tests need
// no table.
std::vector<std::string> Header(const CsvReader& cr) {
    std::vector<std::string> cells;
    for (int i = 0; i < cr.ColumnCount(); ++i)
        cells.push_back(cr.GetColumnName(i));
    return cells;
}

// Every record as its cells, with the line it came from.
struct Row {
    int line;
    std::vector<std::string> cells;
    // Lets EXPECT_EQ compare whole vectors of rows; the line takes part, so a right record with a
    // wrong line number fails too.
    bool operator==(const Row&) const = default;
};

// Takes the reader by non-const reference because the walk moves its current record.
std::vector<Row> Rows(CsvReader& cr) {
    std::vector<Row> rows;
    if (cr.Count() == 0)
        return rows;
    // The caller may have moved the reader; the walk has to start at the first record.
    cr.Front();
    do {
        Row row{cr.LineNumber(), {}};
        // The reader does not tell a record's width: take cells up to the last non-empty one,
        // which is why no case below ends a record with an empty cell.
        int last = -1;
        // Asking past the end of a record gives an empty string, so a fixed bound works for any
        // width up to 16. A wider record would be cut at 16 cells here.
        for (int i = 0; i < 16; ++i)
            if (!cr.Cell(i).empty())
                last = i;
        // Empty cells before the last filled one stay: ",2" gives last = 1 and the cells "" and
        // "2". A record with nothing but empty cells gives no cells.
        for (int i = 0; i <= last; ++i)
            row.cells.push_back(cr.Cell(i));
        rows.push_back(row);
    } while (cr.Next());
    return rows;
}

// Each case gets a reader of its own and is checked three ways: header, record count and the
// records themselves.
TEST(CsvReaderTest, SplitsLinesDropsCommentsAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        CSO cso;
        std::vector<std::string> header;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"header only", "A,B\n", CSO::CSO_Default, {"A", "B"}, {}},
        {"nothing kept", "// only a comment\n\n", CSO::CSO_Default, {}, {}},
        {"empty text", "", CSO::CSO_Default, {}, {}},
        {"CR LF and LF end lines", "A\r\n1\n2\r\n", CSO::CSO_Default, {"A"}, {{2, {"1"}}, {3, {"2"}}}},
        {"a lone CR stays in its line", "A\n1\r2,3\n", CSO::CSO_Default, {"A"}, {{2, {"1\r2", "3"}}}},
        {"CR-only line ends make one line", "A,B\r1,2\r", CSO::CSO_Default, {"A", "B\r1", "2\r"}, {}},
        {"comments and blank lines count as lines", "A\n//c\n\n1\n  //x\na//b\n", CSO::CSO_Default, {"A"},
         {{4, {"1"}}, {5, {"  //x"}}, {6, {"a//b"}}}},
        {"a line of blanks is data", "A\n   \n", CSO::CSO_Default, {"A"}, {{2, {"   "}}}},
        {"comma and tab split by default", "A\nx,y\tz\n", CSO::CSO_Default, {"A"}, {{2, {"x", "y", "z"}}}},
        {"tab only", "A\nx,y\tz\n", CSO::CSO_Tab, {"A"}, {{2, {"x,y", "z"}}}},
        {"comma only", "A\nx,y\tz\n", CSO::CSO_Comma, {"A"}, {{2, {"x", "y\tz"}}}},
        {"unknown option is the default", "A\nx,y\tz\n", static_cast<CSO>(7), {"A"}, {{2, {"x", "y", "z"}}}},
        {"empty cells are kept", "A,,B,\n,2\n", CSO::CSO_Default, {"A", "", "B", ""}, {{2, {"", "2"}}}},
        {"a leading byte-order mark is dropped", "\xEF\xBB\xBF" "Stage\n1\n", CSO::CSO_Default, {"Stage"},
         {{2, {"1"}}}},
        {"doubled quotes become one", "A\n\"\"word\"\"\n", CSO::CSO_Default, {"A"}, {{2, {"\"word\""}}}},
        {"quotes do not protect a separator", "A\n\"x,y\"\n", CSO::CSO_Comma, {"A"}, {{2, {"x", "y"}}}},
        {"the header keeps its quotes", "\"A\"\n1\n", CSO::CSO_Default, {"\"A\""}, {{2, {"1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader cr = Read(c.text, c.cso);
        EXPECT_EQ(Header(cr), c.header);
        // Compared apart from the rows, so that a wrong count is told from a wrong walk with Next.
        EXPECT_EQ(cr.Count(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(Rows(cr), c.rows);
    }
}

// A missing text (nullopt) is a failure, unlike the empty text among the cases above, which gives
// a table with no header and no records.
TEST(CsvReaderTest, MissingTextFailsWithOneLine) {
    LogCapture log;
    CsvReader cr;
    EXPECT_FALSE(cr.ReadFromText(std::nullopt, CSO::CSO_Default));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line(
                               "Err!", "CsvReader.ReadFromText() text: , \nexception msg:the text is missing")});
}

TEST(CsvReaderTest, ReadingAgainReplacesTheTable) {
    CsvReader cr = Read("A,B\n1,2\n3,4\n");
    // Moves off the first record, so that the index 0 checked below shows that the second read
    // resets the position.
    cr.Next();
    // A header with no records is still a successful read.
    ASSERT_TRUE(cr.ReadFromText("C\n", CSO::CSO_Default));
    EXPECT_EQ(Header(cr), std::vector<std::string>{"C"});
    EXPECT_EQ(cr.Count(), 0);
    EXPECT_EQ(cr.CurrentIndex(), 0);
}

TEST(CsvReaderTest, CellsByNameIgnoreLetterCaseButNotBlanks) {
    CsvReader cr = Read("Stage,Name ,X\n7,a\n");
    EXPECT_EQ(cr.GetColumnIndex("stage"), 0);
    EXPECT_EQ(cr.Cell("STAGE"), "7");
    EXPECT_EQ(cr.GetColumnIndex("Name"), -1);  // the header cell is "Name " with a blank
    EXPECT_EQ(cr.Cell("Name"), "");
    // An empty name is no match and gives -1, like an unknown one.
    EXPECT_EQ(cr.GetColumnIndex(""), -1);
    EXPECT_EQ(cr.Cell("X"), "");  // the record is shorter than the header
    EXPECT_EQ(cr.Cell(1), "a");
    // Indexes outside the record or the header, on either side, give an empty string and not an
    // error.
    EXPECT_EQ(cr.Cell(-1), "");
    EXPECT_EQ(cr.Cell(2), "");
    EXPECT_EQ(cr.GetColumnName(3), "");
    EXPECT_EQ(cr.GetColumnName(-1), "");

    // The blank counts in the last header cell too: the record holds 3, but the name without the
    // blank does not find it.
    CsvReader blankHeader = Read("Stage \n3\n");
    EXPECT_EQ(blankHeader.Cell("Stage"), "");
}

// Next and Prev return false at the ends and leave the position where it was.
TEST(CsvReaderTest, NavigationStaysInsideTheRecords) {
    CsvReader empty = Read("A\n");
    EXPECT_FALSE(empty.Next());
    EXPECT_FALSE(empty.Prev());
    EXPECT_EQ(empty.Cell("A"), "");  // no current record
    // 0 stands for "no current record"; it cannot be mistaken for a line, as lines count from 1.
    EXPECT_EQ(empty.LineNumber(), 0);

    CsvReader cr = Read("A\n1\n2\n");
    EXPECT_FALSE(cr.Prev());
    EXPECT_TRUE(cr.Next());
    EXPECT_EQ(cr.Cell("A"), "2");
    EXPECT_FALSE(cr.Next());
    // The Next that failed did not move past the last record.
    EXPECT_EQ(cr.CurrentIndex(), 1);
    EXPECT_TRUE(cr.Prev());
    EXPECT_EQ(cr.Cell("A"), "1");
    // Leaves the first record, so that Front has something to undo.
    cr.Next();
    cr.Front();
    EXPECT_EQ(cr.CurrentIndex(), 0);

    // Clear drops the header along with the records and puts the index back to 0.
    cr.Clear();
    EXPECT_EQ(cr.Count(), 0);
    EXPECT_EQ(cr.ColumnCount(), 0);
    EXPECT_EQ(cr.CurrentIndex(), 0);
}

TEST(CsvReaderTest, ReadsFilesWhereEveryLineEndCounts) {
    const auto path = std::filesystem::temp_directory_path() / "deepfold_csv_reader_test.csv";
    {
        // Binary mode writes the CR and LF bytes as given. The enclosing block closes the stream,
        // so the bytes are on disk before the reader opens the file.
        std::ofstream out(path, std::ios::binary);
        // The literal is split after the byte-order mark because a hex escape takes as many hex
        // digits as follow: joined up, the A of the header would become part of "\xBF".
        out << "\xEF\xBB\xBF" "A,B\r1,2\r\n//c\n3,4\r";
    }
    CsvReader cr;
    ASSERT_TRUE(cr.ReadFromFile(path, CSO::CSO_Comma));
    EXPECT_EQ(Header(cr), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Rows(cr), (std::vector<Row>{{2, {"1", "2"}}, {4, {"3", "4"}}}));
    // Removing the file also sets up the next check, where the same path can no longer be opened.
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(cr.ReadFromFile(path, CSO::CSO_Comma));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{LogCapture::Line(
                  "Err!", "CsvReader.ReadFromFile() filename:" + path.string() + ", exception msg:the file cannot be opened")});
}

// Each cell is followed by a comma, the last one too, and the short record "3" is printed with its
// one cell, not filled up to the header's width.
TEST(CsvReaderTest, PrintAllWritesHeaderAndRecords) {
    CsvReader cr = Read("A,B\n1,2\n3\n");
    std::ostringstream out;
    cr.PrintAll(out);
    EXPECT_EQ(out.str(), "Columns:\nA,B,\n1,2,\n3,\n");
}

// Runs the same text through the three conversions. A conversion that fails gives 0 or false and
// logs one line; an empty text gives the same values but logs nothing.
TEST(CsvReaderTest, SingleValueConversions) {
    struct Case {
        std::string in;
        int i;
        float f;
        bool b;
        // Which conversions log one error line: int, float, bool.
        bool intLogs, floatLogs, boolLogs;
    };
    // "2147483648" is one above the largest int: ToInt32 logs and gives 0, while ToSingle takes
    // it. The smallest int is written as a subtraction because 2147483648 alone does not fit an
    // int literal. The text with a zero byte is built with its length, or the constructor would
    // stop before that byte. Blanks alone are not the empty text: they fail and log.
    const Case cases[] = {
        {"", 0, 0, false, false, false, false},
        {"42", 42, 42, false, false, false, true},
        {" -7 ", -7, -7, false, false, false, true},
        {"+7", 7, 7, false, false, false, true},
        {"2147483647", 2147483647, 2147483647.0f, false, false, false, true},
        {"-2147483648", -2147483647 - 1, -2147483648.0f, false, false, false, true},
        {"2147483648", 0, 2147483648.0f, false, true, false, true},
        {"2.5", 0, 2.5f, false, true, false, true},
        {".5", 0, 0.5f, false, true, false, true},
        {"1e3", 0, 1000, false, true, false, true},
        {"0.35", 0, 0.35f, false, true, false, true},
        {"1e50", 0, 0, false, true, true, true},
        {"inf", 0, 0, false, true, true, true},
        {"nan", 0, 0, false, true, true, true},
        {"1,5", 0, 0, false, true, true, true},
        {"+-1", 0, 0, false, true, true, true},
        {"x", 0, 0, false, true, true, true},
        {"   ", 0, 0, false, true, true, true},
        {std::string("1\0", 2), 0, 0, false, true, true, true},
        {"TRUE", 0, 0, true, true, true, false},
        {" False\t", 0, 0, false, true, true, false},
        {"1", 1, 1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("input '" + c.in + "'");
        LogCapture log;
        EXPECT_EQ(CsvReader::ToInt32(c.in), c.i);
        EXPECT_EQ(log.Lines().size(), c.intLogs ? 1u : 0u);
        // Emptied between conversions, so that each count belongs to one call.
        log.Clear();
        // Compared exactly, so "0.35" has to give the very float that the literal 0.35f does.
        EXPECT_EQ(CsvReader::ToSingle(c.in), c.f);
        EXPECT_EQ(log.Lines().size(), c.floatLogs ? 1u : 0u);
        log.Clear();
        EXPECT_EQ(CsvReader::ToBoolean(c.in), c.b);
        EXPECT_EQ(log.Lines().size(), c.boolLogs ? 1u : 0u);
    }
}

// Each of the eight calls logs one line, and the lines are compared in call order.
TEST(CsvReaderTest, ConversionErrorLinesNameTheTextAndTheFault) {
    LogCapture log;
    CsvReader::ToInt32("x");
    CsvReader::ToInt32("99999999999");
    CsvReader::ToSingle("a.b");
    CsvReader::ToBoolean("1");
    IntTwo i2;
    CsvReader::ToIntN("3:y", i2);
    IntThree i3;
    // The trailing separator makes an empty third part, which is a bad number and gets logged;
    // "1:2" would have too few parts and fail silently.
    CsvReader::ToIntN("1:2:", i3);
    FloatTwo f2;
    CsvReader::ToFloatN("x:1", f2);
    FloatThree f3;
    CsvReader::ToFloatN("1:2:z", f3);
    // The wording is compared to the character: the integer pair and triple put ": " before the
    // text, while the other messages join it directly to "string".
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               LogCapture::Line("Err!", "Error: not a whole number, Convert To Int32 stringx"),
                               LogCapture::Line("Err!", "Error: out of the 32-bit range, Convert To Int32 string99999999999"),
                               LogCapture::Line("Err!", "Error: not a decimal number, Convert To float stringa.b"),
                               LogCapture::Line("Err!", "Error: not true or false, Convert To boolean string1"),
                               LogCapture::Line("Err!", "Error: part 2 is not a whole number, Convert To IntTwo string: 3:y"),
                               LogCapture::Line("Err!", "Error: part 3 is not a whole number, Convert To IntThree string: 1:2:"),
                               LogCapture::Line("Err!", "Error: part 1 is not a decimal number, Convert To FloatTwo stringx:1"),
                               LogCapture::Line("Err!", "Error: part 3 is not a decimal number, Convert To FloatThree string1:2:z"),
                           }));
}

// Parts are stored as they are read, so a call that returns false may have changed the target
// already.
TEST(CsvReaderTest, PairAndTripleConversions) {
    LogCapture log;
    // Starts at 9 so that a field the call did not touch can be told from one set to 0.
    IntTwo v{9, 9};
    EXPECT_FALSE(CsvReader::ToIntN("", v));
    EXPECT_EQ(v, (IntTwo{9, 9}));
    EXPECT_FALSE(CsvReader::ToIntN("5", v));  // too few parts: silent, x already stored
    EXPECT_EQ(v, (IntTwo{5, 9}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(CsvReader::ToIntN("word", v));  // one bad part: one line
    EXPECT_EQ(log.Lines().size(), 1u);
    log.Clear();

    EXPECT_FALSE(CsvReader::ToIntN("3:x", v));  // x is stored before y fails
    EXPECT_EQ(v, (IntTwo{3, 9}));
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_TRUE(CsvReader::ToIntN("1:2:3", v));  // extra parts are ignored
    EXPECT_EQ(v, (IntTwo{1, 2}));
    EXPECT_TRUE(CsvReader::ToIntN(" -4 : +5 ", v));
    EXPECT_EQ(v, (IntTwo{-4, 5}));
    // The third argument replaces the default separator ':'.
    EXPECT_TRUE(CsvReader::ToIntN("6/7", v, "/"));
    EXPECT_EQ(v, (IntTwo{6, 7}));
    // The argument is a set of characters, not one long separator: "6/7:8" splits at both into 6,
    // 7 and 8, and the 8 is ignored as an extra part.
    EXPECT_TRUE(CsvReader::ToIntN("6/7:8", v, ":/"));
    EXPECT_EQ(v, (IntTwo{6, 7}));

    IntThree t;
    EXPECT_FALSE(CsvReader::ToIntN("1:2", t));
    EXPECT_TRUE(CsvReader::ToIntN("1:2:3", t));
    EXPECT_EQ(t, (IntThree{1, 2, 3}));

    FloatTwo f;
    EXPECT_TRUE(CsvReader::ToFloatN("0.5:-1.25", f));
    EXPECT_EQ(f, (FloatTwo{0.5f, -1.25f}));
    FloatThree f3;
    // Exponents are allowed in a part: "2e1" is 20.
    EXPECT_TRUE(CsvReader::ToFloatN("1:2e1:.5", f3));
    EXPECT_EQ(f3, (FloatThree{1, 20, 0.5f}));
    CsvReader::FillZero(f3);
    EXPECT_EQ(f3, FloatThree{});
    // The one line is from "3:x" above; the calls since then, the short triple "1:2" among them,
    // logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Whatever the bytes, reading and walking every cell through every conversion must not crash.
TEST(CsvReaderTest, SurvivesGarbageHugeLinesAndMissingColumns) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(1234);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(gen());
    std::string huge = "A,B\n" + std::string(1 << 20, '7') + ",x\n";
    // The last text has one record shorter and one longer than its header.
    const std::string texts[] = {garbage, huge, "A,B\n\0\0,\0\n" + std::string(3, '\0'), "1,2,3\n4\n5,6,7,8,9\n"};
    LogCapture log;
    for (const std::string& text : texts) {
        for (CSO cso : {CSO::CSO_Default, CSO::CSO_Tab, CSO::CSO_Comma}) {
            CsvReader cr = Read(text, cso);
            for (int r = 0; r < cr.Count(); ++r, cr.Next()) {
                // Goes one index beyond the header on both sides. In the record "5,6,7,8,9" under
                // three columns, index 3 is a real cell without a column name.
                for (int i = -1; i <= cr.ColumnCount(); ++i) {
                    const std::string& cell = cr.Cell(i);
                    CsvReader::ToInt32(cell);
                    CsvReader::ToSingle(cell);
                    CsvReader::ToBoolean(cell);
                    IntThree t;
                    CsvReader::ToIntN(cell, t);
                    FloatThree f;
                    CsvReader::ToFloatN(cell, f);
                }
                EXPECT_GE(cr.LineNumber(), 2);
            }
        }
    }
    // The 1 MB number is out of range: one line, naming the whole cell.
    CsvReader cr = Read(huge);
    // Drops the lines logged by the loops above, so that the next conversion can be counted alone.
    log.Clear();
    EXPECT_EQ(CsvReader::ToInt32(cr.Cell("A")), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(std::string(1 << 20, '7')), std::string::npos);
    // The cell after the huge one is still split off whole, and found by a name in the other
    // letter case.
    EXPECT_EQ(cr.Cell("b"), "x");
}

}  // namespace
