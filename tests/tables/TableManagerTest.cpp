// Loading tables from the data folder: the debug-log lines, silent gaps, load order, the shipped set.
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TableTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tabletest::CSO;
using tabletest::LogCapture;

// A data folder of its own for one test, the test's engine reading from it.
class TableManagerTest : public ::testing::Test {
protected:
    // The tables folder must exist before Write is used, since opening a file stream creates no
    // folders. Tests that need the shipped data call SetDataFolder again, which replaces this
    // choice.
    void SetUp() override {
        fs::create_directories(folder_ / "tables");
        engine::Resources::SetDataFolder(folder_);
    }
    void Write(const std::string& file, const std::string& text) {
        // Binary mode keeps line ends and UTF-8 bytes as given on every platform. The stream is a
        // temporary, so the file is flushed and closed by the end of this statement, before a
        // table can read it.
        std::ofstream(folder_ / "tables" / file, std::ios::binary) << text;
    }
    // Picks the texts of one level and keeps their order, so a caller can compare load order as
    // well as content.
    static std::vector<std::string> Texts(const engine::DebugLogCapture& debug, engine::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& line : debug.Lines())
            if (line.level == level)
                out.push_back(line.text);
        return out;
    }

    // Must stay declared before folder_, which is initialised from its path; members are built in
    // declaration order.
    testsupport::TempFolder temp_{"tables"};
    const fs::path folder_ = temp_.Path();
};

// Covers the three outcomes of a load: stored records, a header without records, and no file. Two
// captures are needed, because the tables' summaries go to the game's logger while the manager's
// own lines go to the engine's debug log.
TEST_F(TableManagerTest, OneTableReportsToTheDebugLog) {
    Write("BlockerTbl.csv", "ID,Life\n1,2\n");
    Write("BriefingTbl.csv", "Stage,ImageKey,TextKey\n");
    LogCapture log;
    engine::DebugLogCapture debug;

    BlockerTable blockers;
    TableManager::LoadFromTextAsset(blockers, "BlockerTbl", CSO::CSO_Default);
    EXPECT_EQ(blockers.BlockerList().size(), 1u);
    // A table of only a header: no summary, and the loader's failure.
    BriefingTable briefs;
    TableManager::LoadFromTextAsset(briefs, "BriefingTbl", CSO::CSO_Default);
    // A table the folder does not hold: nothing at all.
    StageShopTable missing;
    TableManager::LoadFromTextAsset(missing, "StageShopTbl", CSO::CSO_Default);
    EXPECT_TRUE(missing.ShopList().empty());

    EXPECT_EQ(log.Lines(), std::vector<std::string>{LogCapture::Line("Impt", "file:BlockerTbl, lines:1, success")});
    // Two lines for three loads: an Info line for the table that loaded and an Error line for the
    // one without records. The failed table gets no Info line. This is an ASSERT because the lines
    // are indexed next.
    ASSERT_EQ(debug.Lines().size(), 2u);
    EXPECT_EQ(debug.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(debug.Lines()[0].text, "CsvReader.ReadFromText() filename:BlockerTbl");
    EXPECT_EQ(debug.Lines()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(debug.Lines()[1].text, "LoadFromCsvReader(..., BriefingTbl");
}

// Texts are sorted into slots by language code, so LanguageTbl has to be loaded before TextTbl.
// The expected log lists below compare in order and so fix the sequence: languages, texts, levels,
// quests.
TEST_F(TableManagerTest, LanguagesLoadFirstAndShapeTheTexts) {
    Write("LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,true\n2,Korean,Korean,true\n");
    Write("TextTbl.tsv", "KeyString\tEnglish\tKorean\nhello\tHello, you\t안녕\n");
    Write("LevelTbl.csv", "Stage,X,Y\n1,5,5\n2,6,6\n");
    Write("QuestTbl.csv", "QuestId,Type,Value\n1,stageclear,1\n");
    LogCapture log;
    engine::DebugLogCapture debug;
    TableManager tm;
    tm.LoadingTables();

    EXPECT_EQ(tm.TextMng().GetText(2, "hello"), "안녕");
    EXPECT_EQ(tm.TextMng().GetText(1, "hello"), "Hello, you");  // a tab table keeps commas
    EXPECT_EQ(tm.StageLevelTbl().LastLevel(), 2);
    EXPECT_NE(tm.QuestTbl().GetQuestGroup(QuestType::QT_StageClear), nullptr);
    // The language summary shows stored over read records, 2/2; the others show just the stored
    // count.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{LogCapture::Line("Impt", "file:LanguageTbl, lines:2/2, success"),
                                                     LogCapture::Line("Impt", "file:TextTbl, lines:1, success"),
                                                     LogCapture::Line("Impt", "file:LevelTbl, lines:2, success"),
                                                     LogCapture::Line("Impt", "file:QuestTbl, lines:1, success")}));
    EXPECT_EQ(Texts(debug, engine::LogLevel::Info),
              (std::vector<std::string>{"CsvReader.ReadFromText() filename:LanguageTbl",
                                        "CsvReader.ReadFromText() filename:TextTbl",
                                        "CsvReader.ReadFromText() filename:LevelTbl",
                                        "CsvReader.ReadFromText() filename:QuestTbl"}));
    EXPECT_TRUE(Texts(debug, engine::LogLevel::Error).empty());
    EXPECT_EQ(tm.BriefingTbl().GetBriefingData(1), nullptr);  // not shipped here: silently empty
}

// A missing file is passed over in silence, so the absence of errors proves little by itself. The
// count of 14 Info lines, one for each table loaded, is what catches a lost file, and it has to
// change when a table is added or removed.
TEST_F(TableManagerTest, TheShippedTablesLoadWithoutAnError) {
    engine::Resources::SetDataFolder(fs::path(DEEPFOLD_SOURCE_DIR) / "data");
    LogCapture log;
    engine::DebugLogCapture debug;
    TableManager tm;
    tm.LoadingTables();

    EXPECT_EQ(Texts(debug, engine::LogLevel::Info).size(), 14u);
    EXPECT_TRUE(Texts(debug, engine::LogLevel::Error).empty());
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines())
        if (line.find("[Err!]") != std::string::npos)
            errors.push_back(line);
    // The streamed message is evaluated when the check fails, so front() is reached only with at
    // least one error in the list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(tm.StageLevelTbl().LastLevel(), 0);
    EXPECT_GT(tm.LanguageTbl().Count(), 0);
}

// Walks the whole key tree with its own stack instead of recursion, so the depth of a key does not
// matter. The stack holds plain pointers into the tree owned by tm, which outlives the walk.
TEST_F(TableManagerTest, EveryShippedKeyHasATextInEveryOfferedLanguage) {
    engine::Resources::SetDataFolder(fs::path(DEEPFOLD_SOURCE_DIR) / "data");
    LogCapture log;
    TableManager tm;
    tm.LoadingTables();
    ASSERT_GT(tm.LanguageTbl().Count(), 1);

    std::vector<const TextManager::TextKeyNode*> pending{&tm.TextMng().Root()};
    int keys = 0;
    while (!pending.empty()) {
        const TextManager::TextKeyNode* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->Children())
            pending.push_back(child.get());
        const TextManager::TextList* list = node->GetTextList();
        // A node that is merely the start of longer keys has no text list, though its children
        // were already queued above.
        if (!list)
            continue;
        ++keys;
        for (const LanguageData& l : tm.LanguageTbl().LanguageList()) {
            // Languages switched off in the table may have gaps. In the message, slot 0 of the
            // list is the key itself.
            if (l.enable_) {
                EXPECT_FALSE(list->GetText(l.code_).empty()) << list->GetText(0) << " has no " << l.enumString_ << " text";
            }
        }
    }
    // Without this, an empty tree would pass, as the loop would have checked nothing.
    EXPECT_GT(keys, 0);
}

}  // namespace
