// The language list and the text tree: slots per language, line breaks, lookups and failures.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "engine/platform/Application.h"
#include "tables/LanguageTable.h"
#include "tables/TextManager.h"

namespace {

using tabletest::CSO;
using tabletest::Load;
using tabletest::LogCapture;

// Loads a language table and then a text table that depends on it, and checks lookups by language
// code and dotted key. A key's text list has the key itself in slot 0 and a language's text in the
// slot of its code, so its length is the number of languages plus one. The fixture links the two
// objects when it is built, yet fills them later, so the languages must be loaded first for the
// texts to find their slots. Most rules below follow from that layout.
constexpr const char* kLanguages = "Code,Language,EnumString,Enable\n1,English,English,true\n2,Korean,Korean,\n";

class TextTablesTest : public ::testing::Test {
protected:
    // Loads both tables in the required order. An ASSERT in here leaves this helper but not the
    // test that called it; textOk then stays false, and the test's own check of it stops the run.
    // The text result is stored rather than asserted because one test expects it to be false.
    void LoadTexts(const std::string& tsv, const char* languages = kLanguages) {
        ASSERT_TRUE(Load(languageTbl, languages, "LanguageTbl"));
        textOk = Load(texts, tsv, "TextTbl", CSO::CSO_Tab);
    }
    LanguageTable languageTbl;
    // Declared after languageTbl because it is constructed from it. It sees languages loaded
    // later, so it refers to that table rather than holding a copy.
    TextManager texts{languageTbl};
    bool textOk = false;
};

// Four records are read and two stored, hence "2/4": codes 0 and -1 are refused. As 0 is never
// stored, GetCode can use it for "not found", as it does for "korean", whose letter case differs.
TEST_F(TextTablesTest, LanguagesSkipBadCodesAndSummariseStoredOverRecords) {
    LogCapture log;
    ASSERT_TRUE(Load(languageTbl, std::string(kLanguages) + "0,None,None,true\n-1,Bad,Bad,\n", "LanguageTbl"));
    ASSERT_EQ(languageTbl.Count(), 2);
    EXPECT_TRUE(languageTbl.LanguageList()[0].enable_);
    EXPECT_FALSE(languageTbl.LanguageList()[1].enable_);
    EXPECT_EQ(languageTbl.LanguageList()[1].language_, "Korean");
    EXPECT_EQ(languageTbl.GetCode("Korean"), 2);
    EXPECT_EQ(languageTbl.GetCode("korean"), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line("Impt", "file:LanguageTbl, lines:2/4, success")});
}

// An empty language table writes both an error line and a failure summary.
TEST_F(TextTablesTest, ALanguageTableWithoutRecordsFails) {
    LogCapture log;
    EXPECT_FALSE(Load(languageTbl, "Code,Language,EnumString,Enable\n", "LanguageTbl"));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  LogCapture::Line("Err!",
                                   "Csv Data to List Warning filename:LanguageTbl, line0, errMsg:the table has no records"),
                  LogCapture::Line("Impt", "file:LanguageTbl, lines:0/0, failure")}));
}

// A device language that is not in the list, such as Thai or Unknown, gives the first language's
// code, here 1.
TEST_F(TextTablesTest, TheDeviceLanguageChoosesTheCodeOrTheFirst) {
    ASSERT_TRUE(Load(languageTbl, kLanguages));
    EXPECT_EQ(languageTbl.GetLanguageCodeBySystemLanguage(engine::SystemLanguage::Korean), 2);
    EXPECT_EQ(languageTbl.GetLanguageCodeBySystemLanguage(engine::SystemLanguage::Thai), 1);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
    EXPECT_EQ(languageTbl.GetLanguageCodeOfSystem(), 2);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Unknown);
    EXPECT_EQ(languageTbl.GetLanguageCodeOfSystem(), 1);
}

TEST_F(TextTablesTest, KeysFormATreeAndLookupsFallBackToTheKey) {
    LogCapture log;
    // Five records, four stored: the row without a key is skipped without failing the load. An
    // empty part, as in "a..b", is kept as a part of its own, and [[br]] turns into a carriage
    // return and line feed.
    LoadTexts(
        "KeyString\tEnglish\tKorean\n"
        "menu.title\tTitle\t제목\n"
        "menu.title.sub\tSub, with a comma\t\n"
        "\tno key\t\n"
        "a..b\tEmpty part\t\n"
        "two.lines\tOne[[br]]Two[[br]]\t\n");
    ASSERT_TRUE(textOk);
    EXPECT_EQ(texts.GetText(1, "menu.title"), "Title");
    EXPECT_EQ(texts.GetText(2, "menu.title"), "제목");
    EXPECT_EQ(texts.GetText(1, "menu.title.sub"), "Sub, with a comma");
    // Compare with the next line: a stored key with an empty cell gives an empty string, while a
    // key without a text list gives the key back.
    EXPECT_EQ(texts.GetText(2, "menu.title.sub"), "");  // an empty cell: the caller falls back
    EXPECT_EQ(texts.GetText(1, "menu"), "menu");         // only the start of longer keys
    EXPECT_EQ(texts.GetText(1, "menu.nothing"), "menu.nothing");
    EXPECT_EQ(texts.GetText(5, "menu.title"), "menu.title");  // beyond the list: slot 0
    EXPECT_EQ(texts.GetText(-1, "menu.title"), "menu.title");
    EXPECT_EQ(texts.GetText(0, "menu.title"), "menu.title");
    EXPECT_EQ(texts.GetText(1, "a..b"), "Empty part");
    EXPECT_EQ(texts.GetText(1, "two.lines"), "One\r\nTwo\r\n");

    const TextManager::TextKeyNode* title = texts.Root().GetChild("menu")->GetChild("title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetTextList(), nullptr);
    EXPECT_NE(title->GetChild("sub"), nullptr);
    EXPECT_EQ(title->Parent()->PartKey(), "menu");
    EXPECT_EQ(texts.FindTextList("menu.title")->Texts().size(), 3u);  // key plus two languages
    // The language table's summary comes first in the log, so the text table's is the last line.
    EXPECT_EQ(log.Lines().back(), LogCapture::Line("Impt", "file:TextTbl, lines:4, success"));
}

// Both rows land on the same node. The second overwrites English with "Second", but its empty
// Korean cell writes nothing, so "K first" remains.
TEST_F(TextTablesTest, ARepeatedKeyKeepsTextsItsSecondRowLeavesEmpty) {
    LoadTexts(
        "KeyString\tEnglish\tKorean\n"
        "k\tFirst\tK first\n"
        "k\tSecond\t\n");
    ASSERT_TRUE(textOk);
    EXPECT_EQ(texts.GetText(1, "k"), "Second");
    EXPECT_EQ(texts.GetText(2, "k"), "K first");
}

TEST_F(TextTablesTest, AMissingLanguageColumnLeavesItsSlotsEmpty) {
    LoadTexts("KeyString\tenglish\nk\tHello\n");  // headers match in any letter case
    ASSERT_TRUE(textOk);
    EXPECT_EQ(texts.GetText(1, "k"), "Hello");
    // Empty rather than "k": the list is sized by the languages, not by the columns, so slot 2
    // exists and is blank.
    EXPECT_EQ(texts.GetText(2, "k"), "");
}

// Two languages make a list of three slots, 0 to 2, so Korean's code 3 has no slot. Row a passes
// because its Korean cell is empty; row b stores English in slot 1, then fails on Korean and ends
// the load. The reported line counts records from 0, so b is line1, and one complete row gives
// lines:1.
TEST_F(TextTablesTest, ACodeBeyondTheListStopsTheLoad) {
    LogCapture log;
    LoadTexts("KeyString\tEnglish\tKorean\na\tA\t\nb\tB\tKB\nc\tC\t\n",
              "Code,Language,EnumString,Enable\n1,English,English,true\n3,Korean,Korean,true\n");
    EXPECT_FALSE(textOk);
    EXPECT_EQ(texts.GetText(1, "a"), "A");  // an empty Korean cell stores nothing, so no fault
    EXPECT_EQ(texts.GetText(1, "b"), "B");  // stored before the fault, though not counted
    EXPECT_EQ(texts.GetText(1, "c"), "c");  // never read
    // The language table's summary is also in the log, so the last two lines alone are compared.
    const std::vector<std::string> tail(log.Lines().end() - 2, log.Lines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        LogCapture::Line("Err!",
                                         "Csv Data to List Warning filename:TextTbl, line1, errMsg:the code 3 of "
                                         "language Korean is beyond the text list of key b"),
                        LogCapture::Line("Impt", "file:TextTbl, lines:1, failure")}));
}

// A key of many dots is a deep tree; building, finding and freeing it must not recurse.
TEST_F(TextTablesTest, AVeryDeepKeyLoadsAndIsFreed) {
    // Builds a key of 200,001 parts, which becomes a chain of as many nodes. They are freed when
    // the fixture is destroyed, after the test body has ended.
    std::string key = "a";
    for (int i = 0; i < 200000; ++i)
        key += ".a";
    LoadTexts("KeyString\tEnglish\n" + key + "\tDeep\n");
    ASSERT_TRUE(textOk);
    EXPECT_EQ(texts.GetText(1, key), "Deep");
}

// With no languages the list has one slot, the key, so code 1 is out of range and reads slot 0.
// The load still reports success, so a wrong load order shows up in the texts and not in the
// result.
TEST_F(TextTablesTest, TextsReadBeforeTheLanguagesStoreNothing) {
    LanguageTable none;
    TextManager early{none};
    ASSERT_TRUE(Load(early, "KeyString\tEnglish\nk\tHello\n", "TextTbl", CSO::CSO_Tab));
    ASSERT_NE(early.FindTextList("k"), nullptr);
    EXPECT_EQ(early.FindTextList("k")->Texts(), std::vector<std::string>{"k"});
    EXPECT_EQ(early.GetText(1, "k"), "k");
}

// The one English column is matched to the first language of that name, code 1. Slot 2 exists but
// stays empty.
TEST_F(TextTablesTest, TwoLanguagesOfOneNameShareTheFirstSlot) {
    LoadTexts("KeyString\tEnglish\nk\tHello\n",
              "Code,Language,EnumString,Enable\n1,English,English,true\n2,British,English,true\n");
    ASSERT_TRUE(textOk);
    EXPECT_EQ(texts.GetText(1, "k"), "Hello");
    EXPECT_EQ(texts.GetText(2, "k"), "");
}

}  // namespace
