// deepfold-cli validate: the shipped data has no problem, each kind of problem is named on its line, and
// rows that cannot work as written are warned of.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/cli/Cli.h"
#include "app/cli/Commands.h"
#include "app/cli/ToolData.h"
#include "app/cli/validate/ValidateData.h"
#include "engine/platform/Resources.h"
#include "tables/TableManager.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result Validate(std::vector<std::string> words) {
    std::ostringstream out, err;
    words.insert(words.begin(), "validate");
    const int status = cli::Run(words, out, err);
    return {status, out.str(), err.str()};
}

const char* const kLevelColumns[] = {
    "Stage", "X",       "Y",       "YMax",       "Gem",        "GemMax",    "GemPct",
    "Mine",  "MineMax", "MinePct", "MineDamage", "BadCheck",   "Click",     "Score",
    "Star1", "Star2",   "Star3",   "RewardId",   "DropItemId", "StartOpen", "RecommendWaitSec"};

// A level row: a fixed 5 x 5 stage with a supply of 8 rows, changed where `changes` says.
std::string LevelRow(std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> v = {
        {"Stage", "1"},           {"X", "5"},        {"Y", "5"},        {"YMax", "8"},       {"Gem", "3"},
        {"GemMax", "5"},          {"GemPct", "0"},   {"Mine", "0"},     {"MineMax", "2"},    {"MinePct", "0"},
        {"MineDamage", "1"},      {"BadCheck", "1"}, {"Click", "20"},   {"Score", "0"},      {"Star1", "100"},
        {"Star2", "200"},         {"Star3", "300"},  {"RewardId", "1"}, {"DropItemId", "1"}, {"StartOpen", "0"},
        {"RecommendWaitSec", "5"}};
    for (auto& [k, value] : changes)
        v.at(k) = value;
    std::string row;
    for (const char* c : kLevelColumns)
        row += (row.empty() ? "" : ",") + v[c];
    return row + "\n";
}

std::string LevelHeader() {
    std::string h;
    for (const char* c : kLevelColumns)
        h += (h.empty() ? "" : ",") + std::string(c);
    return h + "\n";
}

std::string Groups(const std::string& lead, const char* const (&names)[4], int first, int last, int used) {
    std::string h = lead;
    for (int n = first; n <= last; ++n) {
        for (int k = 0; k < used; ++k)
            h += "," + std::string(names[k]) + (first == 0 ? "0" : "") + std::to_string(n);
    }
    return h + "\n";
}

const char* const kDropNames[] = {"Type", "Value", "Count", "Ratio"};
const char* const kBlockerNames[] = {"BlockerID", "Count", "Delay", ""};

constexpr const char* kSettings = "../settings.json";
constexpr const char* kGoodSettings =
    R"({"secureStorage":{"key":"000102030405060708090a0b0c0d0e0f","iv":"0f0e0d0c0b0a09080706050403020100"},)"
    R"("remoteConfig":{"RewardAdAmount":200,"GameEndAdFreq":3,"DailyReward":200,"ShareUrl":"https://x/"}})";

// A small data set that validates clean: two languages, a fixed stage 1 with start cells and a
// tutorial, an endless stage 2 with a monster, and one row of every other table.
std::map<std::string, std::string> BaseTables() {
    const std::string rewardHeader = "RewardId,S1Type,S1Value,S1Count,S2Type,S2Value,S2Count,S3Type,S3Value,S3Count\n";
    return {
        {"LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,true\n2,Korean,Korean,true\n"},
        {"TextTbl.tsv", "KeyString\tEnglish\tKorean\nbrief.1\tGo\tGo-ko\ntut.1\tTap\tTap-ko\nshop.a\tA\tA-ko\n"},
        {"ItemDropTbl.csv", Groups("ItemDropId,DropPct,MaxDropCount,RatioSum", kDropNames, 0, 4, 4) +
                                "1,20,2,100,money,gold,10,50,,,,,,,,,,,,,,,,\n"},
        {"RewardTbl.csv", rewardHeader + "1,money,gold,10,item,hline,1,money,gold,30\n"},
        {"LevelTbl.csv", LevelHeader() + "// a comment line, so stage 1 is row 3\n" + LevelRow({}) +
                             LevelRow({{"Stage", "2"},
                                       {"X", "6"},
                                       {"Y", "6"},
                                       {"YMax", "0"},
                                       {"GemMax", "0"},
                                       {"MineMax", "0"},
                                       {"GemPct", "0.1"},
                                       {"MinePct", "0.05"}})},
        {"BriefingTbl.csv", "Stage,ImageKey,TextKey\n1,tip,brief.1\n"},
        {"BlockerTbl.csv", "ID,Life,MoveDistance,MoveTurn\n1,1,0,0\n"},
        {"StageBlockerTbl.csv", Groups("Stage", kBlockerNames, 0, 4, 3) + "2,1,1:0,0:0,,,,,,,,,,,,\n"},
        {"StageInitCellTbl.csv", "Stage,X,Y,CellType\n1,0,0,Gem\n1,1,0,Mine\n2,2,2,gem\n"},
        {"StageTutorialTbl.csv",
         "Stage,FocusPos,HighLightSize,RoundMask,OpenCell,ClickCell,IdenticalCellClick,SubMarker,TutorialItem,"
         "NextButton,Text\n1,,All,,,0:0,true,,,,tut.1\n1,0:-500,120:120,Circle,,,,,check,,\n"},
        {"ShopTbl.csv",
         "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
         "1,item,item,hline,shop.a,1,4,gold,400,0\n"},
        {"ClickCountSaleTbl.csv", "BuyTime,Type,Value,Count,Price\n0,utility,clickcount,5,200\n"},
        {"StageShopTbl.csv", "GoodsID,Type,Value,Count,GoldPrice,BuyTimes,GroupId\n1,item,hline,1,200,0,1\n"},
        {"QuestTbl.csv",
         "QuestId,Type,typeOrder,Value,RwType,RwIdValue,RwCount,Achieve,AppearInList,Google,Apple\n"
         "1,stageclear,1,2,money,gold,100,true,true,g_1,a_1\n"},
        // Beside the tables, not among them.
        {kSettings, kGoodSettings},
    };
}

struct Case {
    const char* what;
    std::map<std::string, std::string> changes;  // file name -> its whole text; "" removes the file
    std::string expected;
};

class ValidateTest : public ::testing::Test {
protected:

    // The base tables with `changes` in place of some files (an empty text removes the file).
    void WriteTables(const std::map<std::string, std::string>& changes) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "tables");
        auto files = BaseTables();
        for (const auto& [name, text] : changes)
            files[name] = text;
        for (const auto& [name, text] : files) {
            if (!text.empty())
                std::ofstream(folder_ / "tables" / name, std::ios::binary) << text;
        }
    }

    Result ValidateWith(const std::map<std::string, std::string>& changes) {
        WriteTables(changes);
        return Validate({"--data", folder_.string()});
    }

    void ExpectProblems(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const Result run = ValidateWith(c.changes);
            EXPECT_EQ(run.out, c.expected);
            EXPECT_EQ(run.status, cli::kExitProblems);
        }
    }

    testsupport::TempFolder temp_{"validate"};
    const fs::path folder_ = temp_.Path() / "data";
};

TEST_F(ValidateTest, ShippedDataHasNoProblemNorWarning) {
    const Result run = Validate({"--data", DEEPFOLD_SOURCE_DIR "/data"});
    EXPECT_EQ(run.out, "ok\n");
    EXPECT_EQ(run.status, cli::kExitOk);
    EXPECT_EQ(run.err, "");
}

TEST_F(ValidateTest, BaseFixtureIsClean) {
    const Result run = ValidateWith({});
    EXPECT_EQ(run.out, "ok\n");
    EXPECT_EQ(run.status, cli::kExitOk);
}

TEST_F(ValidateTest, MissingDataFolderIsRefusedInOneLine) {
    const Result run = Validate({"--data", (folder_ / "nowhere").string()});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("nowhere"), std::string::npos) << run.err;
}

TEST_F(ValidateTest, BadArgumentsAreRefusedInOneLine) {
    const std::vector<std::string> cases[] = {{"--dta", "x"}, {"--data"}, {"--data", "--data"}, {"extra"}};
    for (const auto& words : cases) {
        SCOPED_TRACE(words.front());
        const Result run = Validate(words);
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace

// Words and numbers that do not convert, each named with its column and text on its own line.
TEST_F(ValidateTest, CellsThatDoNotConvert) {
    const std::string tutorialHeader =
        BaseTables()["StageTutorialTbl.csv"].substr(0, BaseTables()["StageTutorialTbl.csv"].find('\n') + 1);
    const std::vector<Case> cases = {
        {"goods word",
         {{"ItemDropTbl.csv", Groups("ItemDropId,DropPct,MaxDropCount,RatioSum", kDropNames, 0, 4, 4) +
                                  "1,20,2,100,itme,gold,10,50,,,,,,,,,,,,,,,,\n"}},
         "ItemDropTbl: row 2: Type00 \"itme\" is not a goods word\n"},
        {"id word of a known goods type",
         {{"RewardTbl.csv",
           "RewardId,S1Type,S1Value,S1Count,S2Type,S2Value,S2Count,S3Type,S3Value,S3Count\n"
           "1,money,gold,10,item,hlin,1,money,,30\n"}},
         "RewardTbl: row 2: S2Value \"hlin\" is not an item word\nRewardTbl: row 2: S3Value is empty\n"},
        {"whole number",
         {{"LevelTbl.csv",
           LevelHeader() + LevelRow({{"Click", "2O"}}) + LevelRow({{"Stage", "2"}, {"Star3", "99999999999"}})}},
         "LevelTbl: row 2: Click \"2O\" is not a 32-bit whole number\n"
         "LevelTbl: row 2: Click 0: the stage has no click to play\n"
         "LevelTbl: row 3: Star3 \"99999999999\" is not a 32-bit whole number\n"
         "LevelTbl: row 3: Star1 100, Star2 200, Star3 0 do not rise\n"},
        {"fraction",
         {{"LevelTbl.csv", LevelHeader() + LevelRow({}) +
                               LevelRow({{"Stage", "2"}, {"YMax", "0"}, {"GemPct", "ten"}, {"MinePct", "12"}})}},
         "LevelTbl: row 3: GemPct \"ten\" is not a number such as 0.12\n"
         "LevelTbl: row 3: MinePct \"12\" is not a fraction from 0 to 1 (0.12 makes 12 in 100 cells)\n"},
        {"flag",
         {{"LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,1\n2,Korean,Korean,TRUE\n"}},
         "LanguageTbl: row 2: Enable \"1\" is neither true nor false\n"},
        {"pair",
         {{"StageBlockerTbl.csv", Groups("Stage", kBlockerNames, 0, 4, 3) + "2,1,2-0,0:0,,,,,,,,,,,,\n"}},
         "StageBlockerTbl: row 2: Count00 \"2-0\" is not two whole numbers joined by \":\"\n"},
        {"cell and quest words",
         {{"StageInitCellTbl.csv", "Stage,X,Y,CellType\n1,0,0,Gems\n1,1,0,MINE\n"},
          {"QuestTbl.csv",
           "QuestId,Type,typeOrder,Value,RwType,RwIdValue,RwCount,Achieve,AppearInList,Google,Apple\n"
           "1,stagecleared,1,2,money,gold,100,false,true,,\n"}},
         "StageInitCellTbl: row 2: CellType \"Gems\" is not Gem or Mine\n"
         "QuestTbl: row 2: Type \"stagecleared\" is not a quest word\n"},
        {"tutorial words and cells",
         {{"StageTutorialTbl.csv", tutorialHeader + "1,,all,circle,1:1/2,,,,flag,,\n1,,All,,0:5,9:0,,,,,\n"}},
         "StageTutorialTbl: row 2: HighLightSize \"all\" is not None, All or two numbers joined by \":\" (letter case "
         "matters)\n"
         "StageTutorialTbl: row 2: RoundMask \"circle\" is not Circle or Quad (letter case matters)\n"
         "StageTutorialTbl: row 2: OpenCell \"1:1/2\" has a part \"2\" that is not two whole numbers joined by \":\"\n"
         "StageTutorialTbl: row 2: TutorialItem \"flag\" is not an item word\n"
         "StageTutorialTbl: row 3: ClickCell 9:0 is off stage 1's board of 5 by 5 (leave ClickCell empty for no guide "
         "finger)\n"
         "StageTutorialTbl: row 3: OpenCell 0:5 is off stage 1's board of 5 by 5\n"},
    };
    ExpectProblems(cases);
}

TEST_F(ValidateTest, BoardsThatCannotBeBuilt) {
    const std::string levels = LevelHeader() + "// a comment line, so stage 1 is row 3\n";
    const std::string stage2 = LevelRow({{"Stage", "2"},
                                         {"X", "6"},
                                         {"Y", "6"},
                                         {"YMax", "0"},
                                         {"GemMax", "0"},
                                         {"MineMax", "0"},
                                         {"GemPct", "0.1"},
                                         {"MinePct", "0.05"}});
    const auto stage1 = [&](std::map<std::string, std::string> changes) {
        return std::map<std::string, std::string>{{"LevelTbl.csv", levels + LevelRow(std::move(changes)) + stage2}};
    };
    const std::vector<Case> cases = {
        {"no column", stage1({{"X", "0"}}), "LevelTbl: row 3: X 0: a board needs at least one column\n"},
        {"wider than the screen", stage1({{"X", "11"}}),
         "LevelTbl: row 3: X 11: wider than the 10 columns a screen takes\n"},
        {"fewer prepared rows than shown", stage1({{"YMax", "4"}}),
         "LevelTbl: row 3: YMax 4 is below the 5 rows shown: the top rows start empty\n"},
        // 5 columns x rows 1..7 (row 0 holds the start cells) = 35 slots for 39 gems and 1 mine.
        {"random rows too small", stage1({{"GemMax", "40"}}),
         "LevelTbl: row 3: rows 1 to 7 have room for 35 cells but 40 gems and mines are still to place after the "
         "start cells: the board would never finish placing them\n"},
        {"start cells take every row",
         {{"StageInitCellTbl.csv", "Stage,X,Y,CellType\n1,0,0,Gem\n1,1,0,Mine\n1,0,7,Gem\n"}},
         "LevelTbl: row 3: the start cells reach row 7 of YMax 8: no row is left for the 4 gems and mines still to "
         "place\n"},
        {"goal above the supply", stage1({{"Gem", "6"}, {"Mine", "3"}}),
         "LevelTbl: row 3: Gem 6 is above the 5 gems the stage holds: it cannot be won\n"
         "LevelTbl: row 3: Mine 3 is above the 2 mines the stage holds: it cannot be won\n"},
        {"no goal, no clicks, falling stars", stage1({{"Gem", "0"}, {"Click", "0"}, {"Star2", "50"}}),
         "LevelTbl: row 3: Click 0: the stage has no click to play\n"
         "LevelTbl: row 3: no goal (Gem, Mine and Score are all 0): the first turn wins the stage\n"
         "LevelTbl: row 3: Star1 100, Star2 50, Star3 300 do not rise\n"},
        {"endless rates above 1",
         {{"LevelTbl.csv",
           levels + LevelRow({}) + LevelRow({{"Stage", "2"}, {"YMax", "0"}, {"GemPct", "0.6"}, {"MinePct", "0.5"}})}},
         "LevelTbl: row 4: GemPct and MinePct add up to more than 1\n"},
        {"start cells outside the supply or taken",
         {{"StageInitCellTbl.csv", "Stage,X,Y,CellType\n1,0,0,Gem\n1,5,0,Gem\n1,0,0,Mine\n2,2,6,Mine\n2,2,5,Mine\n"}},
         "StageInitCellTbl: row 3: cell 5:0 is outside stage 1's 5 columns by 8 rows (YMax)\n"
         "StageInitCellTbl: row 4: cell 0:0 of stage 1 again (first on row 2): the board skips it\n"
         "StageInitCellTbl: row 5: cell 2:6 is outside stage 2's 6 columns by 6 rows (Y)\n"},
        {"a stage missing between 1 and the last",
         {{"LevelTbl.csv", levels + LevelRow({}) + stage2 + LevelRow({{"Stage", "5"}})}},
         "LevelTbl: stages 3 to 4 are missing between 1 and 5\n"},
        {"a huge last stage is one line, not millions",
         {{"LevelTbl.csv",
           levels + LevelRow({}) + stage2 + LevelRow({{"Stage", "2147483647"}, {"YMax", "2147483647"}})}},
         "LevelTbl: stages 3 to 2147483646 are missing between 1 and 2147483647\n"},
        {"rows that name a stage LevelTbl lacks",
         {{"BriefingTbl.csv", "Stage,ImageKey,TextKey\n1,tip,brief.1\n3,tip,\n"},
          {"StageTutorialTbl.csv", BaseTables()["StageTutorialTbl.csv"] + "-1,,All,,,,,,,,\n4,,All,,,,,,,,\n"}},
         "BriefingTbl: row 3: Stage 3 is not in LevelTbl\n"
         "StageTutorialTbl: row 5: Stage 4 is not in LevelTbl\n"},
    };
    ExpectProblems(cases);
}

TEST_F(ValidateTest, ReferencesAndTexts) {
    const std::string levels = BaseTables()["LevelTbl.csv"];
    const std::vector<Case> cases = {
        {"reward and drop ids",
         {{"LevelTbl.csv", levels + LevelRow({{"Stage", "3"}, {"RewardId", "7"}, {"DropItemId", "9"}})}},
         "LevelTbl: row 5: RewardId 7 is not in RewardTbl\nLevelTbl: row 5: DropItemId 9 is not in ItemDropTbl\n"},
        {"monster kinds and empty slots",
         {{"StageBlockerTbl.csv", Groups("Stage", kBlockerNames, 0, 4, 3) + "2,1,,0:0,4,1:0,0:0,,,,,,,,,\n"
                                                                            "1,,,,1,1:0,0:0,,,,,,,,,\n"}},
         "StageBlockerTbl: row 2: Count00 gives monster 1 no slot: write slots:returns, such as 2:0\n"
         "StageBlockerTbl: row 2: BlockerID01 4 is not in BlockerTbl\n"
         "StageBlockerTbl: row 3: BlockerID01 is ignored: the row's monsters end at the empty BlockerID00\n"},
        {"text keys",
         {{"TextTbl.tsv", "KeyString\tEnglish\tKorean\nbrief.1\t\tGo-ko\ntut\tTap\tTap-ko\n"}},
         "BriefingTbl: row 2: TextKey \"brief.1\" has no text in English, the default language\n"
         "StageTutorialTbl: row 2: Text \"tut.1\" is not a key of TextTbl\n"
         "ShopTbl: row 2: Name \"shop.a\" is not a key of TextTbl\n"},
    };
    ExpectProblems(cases);
}

// A monster entry kept from the start whose turns allow no attempt never places a monster: a
// warning, which fails nothing; one line per such entry, after the row's problems.
TEST_F(ValidateTest, MonsterEntriesThatNeverPlaceAMonsterAreWarnings) {
    const std::string header = Groups("Stage", kBlockerNames, 0, 4, 3);
    const std::string levels = BaseTables()["LevelTbl.csv"] + LevelRow({{"Stage", "3"}});
    struct WarnCase {
        const char* what;
        std::string rows;  // StageBlockerTbl rows under the header
        std::string expected;
        int status;
    };
    const WarnCase cases[] = {
        {"placed at the start, or by turns, or without limit: fine",
         "2,1,1:0,0:0,1,2:1,3:3,1,1:-1,7:0,,,,,,\n", "ok\n", cli::kExitOk},
        {"kept from the start with no attempt",
         "2,1,1:0,0:0,1,1:0,5:5,,,,,,,,,\n",
         "StageBlockerTbl: row 2: warning: stage 2's BlockerID01 1 never places a monster: Delay01 5:5 keeps it from "
         "the start and Count01 1:0 allows no attempt by turns; write Count01 1:1 (or 1:-1), or Delay01 0:5\nok\n",
         cli::kExitOk},
        {"attempts below -1 allow none either, each entry on its line",
         "2,1,2:-2,1:0,1,1:0,-1:4,,,,,,,,,\n3,1,1:0,2:2,,,,,,,,,,,,\n",
         "StageBlockerTbl: row 2: warning: stage 2's BlockerID00 1 never places a monster: Delay00 1:0 keeps it from "
         "the start and Count00 2:-2 allows no attempt by turns; write Count00 2:1 (or 2:-1), or Delay00 0:0\n"
         "StageBlockerTbl: row 2: warning: stage 2's BlockerID01 1 never places a monster: Delay01 -1:4 keeps it from "
         "the start and Count01 1:0 allows no attempt by turns; write Count01 1:1 (or 1:-1), or Delay01 0:4\n"
         "StageBlockerTbl: row 3: warning: stage 3's BlockerID00 1 never places a monster: Delay00 2:2 keeps it from "
         "the start and Count00 1:0 allows no attempt by turns; write Count00 1:1 (or 1:-1), or Delay00 0:2\nok\n",
         cli::kExitOk},
        {"an entry with a problem already is not warned of again, and problems still fail",
         "2,1,0:0,5:5,4,1:0,5:5,,,,,,,,,\n",
         "StageBlockerTbl: row 2: Count00 gives monster 1 no slot: write slots:returns, such as 2:0\n"
         "StageBlockerTbl: row 2: BlockerID01 4 is not in BlockerTbl\n",
         cli::kExitProblems},
    };
    for (const WarnCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Result run = ValidateWith({{"LevelTbl.csv", levels}, {"StageBlockerTbl.csv", header + c.rows}});
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST_F(ValidateTest, LanguagesAndDuplicateKeys) {
    const std::string languages = "Code,Language,EnumString,Enable\n";
    const std::vector<Case> cases = {
        // The text table stops at the first key whose language has no slot, so later keys go too.
        {"codes not numbered 1 to N",
         {{"LanguageTbl.csv", languages + "1,English,English,true\n3,Korean,Korean,true\n"}},
         "LanguageTbl: row 3: Code 3 is beyond 2: codes run from 1 to the number of languages\n"
         "StageTutorialTbl: row 2: Text \"tut.1\" is not a key of TextTbl\n"
         "ShopTbl: row 2: Name \"shop.a\" is not a key of TextTbl\n"},
        {"a code twice and a language without a column",
         {{"LanguageTbl.csv", languages + "1,English,English,true\n1,Korean,Korean,true\n0,Off,Spanish,false\n"},
          {"TextTbl.tsv", "KeyString\tEnglish\tKorean \nbrief.1\tGo\tGo-ko\ntut.1\tTap\tTap-ko\nshop.a\tA\tA-ko\n"}},
         "LanguageTbl: row 3: Code 1 again (first on row 2)\n"
         "LanguageTbl: row 3: TextTbl has no column \"Korean\": every text of this language is empty\n"},
        {"an EnumString twice",
         {{"LanguageTbl.csv", languages + "1,English,English,true\n2,Anglais,English,true\n"}},
         "LanguageTbl: row 3: EnumString \"English\" again (first on row 2): this language gets no texts\n"},
        {"keys that lookups never reach",
         {{"RewardTbl.csv", BaseTables()["RewardTbl.csv"] + "1,money,gold,99,,,,,,\n"},
          {"TextTbl.tsv", BaseTables()["TextTbl.tsv"] + "tut.1\tTap again\t\n"},
          {"StageShopTbl.csv", BaseTables()["StageShopTbl.csv"] + "2,Item,HLine,1,300,0,1\n2,item,hline,1,300,1,1\n"},
          {"QuestTbl.csv",
           BaseTables()["QuestTbl.csv"] + "1,StageClear,2,5,,,,false,false,,\n1,stagehighscore,1,9,,,,,,,\n"}},
         "TextTbl: row 5: KeyString \"tut.1\" again (first on row 3)\n"
         "RewardTbl: row 3: RewardId \"1\" again (first on row 2)\n"
         "StageShopTbl: row 3: Type, Value, BuyTimes \"Item, HLine, 0\" again (first on row 2)\n"
         "QuestTbl: row 3: Type, QuestId \"StageClear, 1\" again (first on row 2)\n"},
    };
    ExpectProblems(cases);
}

TEST_F(ValidateTest, EconomyRows) {
    const std::string sale = "BuyTime,Type,Value,Count,Price\n";
    const std::vector<Case> cases = {
        {"sale rows that fall back, and a first offer without clicks",
         {{"ClickCountSaleTbl.csv",
           sale + "0,item,minescope,1,50\n1,utility,clickcount,3,200\n0,utility,clickcount,5,200\n"}},
         "ClickCountSaleTbl: no utility clickcount row with BuyTime 0: the first offer holds no clicks\n"
         "ClickCountSaleTbl: row 4: BuyTime 0 after BuyTime 1 on row 3: the offer stops at the first row above the "
         "purchases made, so BuyTime must not fall\n"},
        {"drop weights past RatioSum",
         {{"ItemDropTbl.csv",
           Groups("ItemDropId,DropPct,MaxDropCount,RatioSum", kDropNames, 0, 4, 4) +
               "1,20,2,40,money,gold,10,50,,,,,,,,,,,,,,,,\n2,20,2,0,money,gold,10,50,,,,,,,,,,,,,,,,\n"}},
         "ItemDropTbl: row 2: the weights add up to 50, above RatioSum 40: the weight past 40 never drops\n"
         "ItemDropTbl: row 3: RatioSum 0: nothing is ever dropped\n"},
        {"shop goods that cannot be bought, an achievement without ids",
         {{"ShopTbl.csv",
           "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
           "1,item,item,hline,shop.a,1,4,,400,0\n2,item,item,hline,shop.a,1,4,ruby,400,0\n"},
          {"QuestTbl.csv",
           "QuestId,Type,typeOrder,Value,RwType,RwIdValue,RwCount,Achieve,AppearInList,Google,Apple\n"
           "1,stageclear,1,2,money,gold,100,true,true,,a_1\n"}},
         "ShopTbl: row 2: MoneyType is empty\n"
         "ShopTbl: row 3: MoneyType \"ruby\" is not a money word\n"
         "QuestTbl: row 2: Achieve is true but Google is empty: the achievement has no id\n"},
    };
    ExpectProblems(cases);
}

// Below 0 a price pays the player and a count counts up; each such cell is named.
TEST_F(ValidateTest, AmountsBelowZero) {
    const std::vector<Case> cases = {
        {"a price and a count",
         {{"ShopTbl.csv",
           "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
           "1,item,item,hline,shop.a,-1,4,gold,-400,0\n"}},
         "ShopTbl: row 2: Count \"-1\" is below 0\nShopTbl: row 2: Price \"-400\" is below 0\n"},
        {"a drop ratio, a reward and a life",
         {{"ItemDropTbl.csv", Groups("ItemDropId,DropPct,MaxDropCount,RatioSum", kDropNames, 0, 4, 4) +
                                  "1,20,2,100,money,gold,10,-50,,,,,,,,,,,,,,,,\n"},
          {"RewardTbl.csv",
           "RewardId,S1Type,S1Value,S1Count,S2Type,S2Value,S2Count,S3Type,S3Value,S3Count\n"
           "1,money,gold,-10,item,hline,1,money,gold,30\n"},
          {"BlockerTbl.csv", "ID,Life,MoveDistance,MoveTurn\n1,-1,0,0\n"}},
         "ItemDropTbl: row 2: Ratio00 \"-50\" is below 0\n"
         "RewardTbl: row 2: S1Count \"-10\" is below 0\n"
         "BlockerTbl: row 2: Life \"-1\" is below 0\n"},
        {"a sale price and a quest reward",
         {{"ClickCountSaleTbl.csv", "BuyTime,Type,Value,Count,Price\n0,utility,clickcount,5,-200\n"},
          {"QuestTbl.csv",
           "QuestId,Type,typeOrder,Value,RwType,RwIdValue,RwCount,Achieve,AppearInList,Google,Apple\n"
           "1,stageclear,1,2,money,gold,-100,true,true,g_1,a_1\n"}},
         "ClickCountSaleTbl: row 2: Price \"-200\" is below 0\n"
         "QuestTbl: row 2: RwCount \"-100\" is below 0\n"},
    };
    ExpectProblems(cases);
}

TEST_F(ValidateTest, RowsCutShortAndBrokenSettings) {
    const std::vector<Case> cases = {
        {"a row cut short",
         {{"ShopTbl.csv",
           "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
           "1,item,item,hline,shop.a,1,4,gold\n"}},
         "ShopTbl: row 2: 8 of the header's 10 cells: the row is cut short, and the game reads the missing ones as 0 "
         "or empty\n"},
        {"settings not JSON", {{kSettings, "{\"secureStorage\":"}},
         "settings.json: SecurePlayerPrefs: the settings hold no \"secureStorage\" with \"key\" and \"iv\"; the secure "
         "store is off\n"
         "settings.json: FirebaseConfig: no \"remoteConfig\" object in the settings resource, built-in values kept\n"},
        {"settings missing", {{kSettings, ""}},
         "settings.json: SecurePlayerPrefs: no settings in '{folder}'; the secure store is off\n"
         "settings.json: FirebaseConfig: no \"remoteConfig\" object in the settings resource, built-in values kept\n"},
        {"remote values out of range",
         {{kSettings,
           R"({"secureStorage":{"key":"000102030405060708090a0b0c0d0e0f","iv":"0f0e0d0c0b0a09080706050403020100"},)"
           R"("remoteConfig":{"RewardAdAmount":-5,"GameEndAdFreq":0}})"}},
         "settings.json: FirebaseConfig: settings RewardAdAmount = -5 is outside 0 to 1000000; taken as 0\n"
         "settings.json: FirebaseConfig: settings GameEndAdFreq = 0 is outside 1 to 1000; taken as 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result run = ValidateWith(c.changes);
        std::string expected = c.expected;
        if (const auto at = expected.find("{folder}"); at != std::string::npos)
            expected.replace(at, 8, folder_.string());
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.status, cli::kExitProblems);
    }
}

// Files a designer's editor or a bad copy can produce: each is named, none crashes the tool.
TEST_F(ValidateTest, BrokenFiles) {
    const std::string hugeCell(1 << 20, 'x');
    const std::vector<Case> cases = {
        {"missing file", {{"BriefingTbl.csv", ""}}, "BriefingTbl: missing\n"},
        {"header only",
         {{"BriefingTbl.csv", "Stage,ImageKey,TextKey\n"}},
         "BriefingTbl: row 1: no rows under the header: the game loads nothing from it\n"},
        {"no header",
         {{"BriefingTbl.csv", "// just a note\n\n"}},
         "BriefingTbl: no header row: the file holds nothing but comments and empty lines\n"},
        {"a column with a blank after its name",
         {{"BriefingTbl.csv", "Stage,ImageKey,TextKey \n1,tip,brief.1\n"}},
         "BriefingTbl: row 1: no column \"TextKey\" (the header's \"TextKey \" has blanks around it)\n"},
        {"CR-only line ends",
         {{"BriefingTbl.csv", "Stage,ImageKey,TextKey\r1,tip,brief.1\r"}},
         "BriefingTbl: row 1: a lone CR ends no line: save the file with LF or CR LF line ends (first such line)\n"
         "BriefingTbl: row 1: no rows under the header: the game loads nothing from it\n"},
        {"binary garbage",
         {{"BriefingTbl.csv", std::string("\0\xff\xfe\x01,\x80\n\x7f\xc3(", 10)}},
         "BriefingTbl: row 1: not UTF-8 text: binary data, or saved in another encoding (first such line)\n"
         "BriefingTbl: row 1: no column \"Stage\"\n"
         "BriefingTbl: row 1: no column \"ImageKey\"\n"
         "BriefingTbl: row 1: no column \"TextKey\"\n"},
        {"a 1 MB line",
         {{"BlockerTbl.csv", "ID,Life,MoveDistance,MoveTurn\n1," + hugeCell + ",0,0\n"}},
         "BlockerTbl: row 2: Life \"" + hugeCell.substr(0, 40) + "...\" is not a 32-bit whole number\n"},
        {"a comma inside a text",
         {{"ShopTbl.csv",
           "GoodsID,Category,Type,Value,Name,Count,IconId,MoneyType,Price,salePct\n"
           "1,item,item,hline,shop.a,1,4,gold,400,0,big, sale\n"}},
         "ShopTbl: row 2: more cells than the header's 10: a comma or tab inside a cell splits it\n"},
    };
    ExpectProblems(cases);
}

// Clean tables are not enough: whatever the game still complains about while loading is a problem.
TEST_F(ValidateTest, TheGamesOwnComplaintsAreProblemsToo) {
    WriteTables({});
    engine::Resources::SetDataFolder(folder_);
    const cli::LoadedTables loaded = cli::LoadTables();
    std::vector<std::string> log = loaded.log;
    log.push_back("[01-02 03:04:05.006][Err!] Error: part 2 is not a whole number, Convert To IntTwo string: 3:x\n");
    log.push_back("[01-02 03:04:05.007][Impt] file:Extra, lines:0, success\n");
    log.push_back("LoadFromCsvReader(..., Extra");
    std::ostringstream out;
    cli::ValidateData(*loaded.tables, log).Print(out);
    EXPECT_EQ(out.str(),
              "loading: Error: part 2 is not a whole number, Convert To IntTwo string: 3:x\n"
              "loading: LoadFromCsvReader(..., Extra\n");
}
