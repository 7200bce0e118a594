// dump-tables on a small data folder: members, record order, field and enum names, groups, the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/Cli.h"
#include "engine/platform/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// The path starts from a macro set at build time, so the tests do not depend on the folder they
// are started in.
const std::string kFixture = std::string(DEEPFOLD_SOURCE_DIR) + "/tests/app/fixtures/dump";

// Calls the command line in this process with string streams in place of the console. GoogleTest
// makes a new fixture object per test, so no output carries over from one test to the next.
class DumpTablesTest : public ::testing::Test {
protected:
    // Empties both streams before the call, so after a second Run in one test the streams hold
    // only that run's output. The result is the exit code.
    int Run(const std::vector<std::string>& words) {
        out.str("");
        err.str("");
        return cli::Run(words, out, err);
    }
    std::ostringstream out, err;
};

// The log's lines with the logger's time stamp ("[MM-dd HH:mm:ss.fff]", the time of the run) as
// "[stamp]".
Json WithoutStamps(const Json& lines) {
    // Builds a new array and leaves the given one alone. Entries without a stamp, such as the
    // "CsvReader.ReadFromText()" ones, pass through unchanged and keep their place.
    Json out = Json::array();
    for (const Json& line : lines) {
        std::string text = line.get<std::string>();
        // The stamp takes 20 characters: '[' at 0, '-' at 3, the first ':' at 9 and ']' at 19. The
        // size test comes first so that index 19 exists, and substr(20) then keeps the space or
        // text that follows the bracket.
        if (text.size() > 20 && text[0] == '[' && text[3] == '-' && text[9] == ':' && text[19] == ']')
            text = "[stamp]" + text.substr(20);
        out.push_back(text);
    }
    return out;
}

TEST_F(DumpTablesTest, PrintsEveryTableInLoadOrderWithTheGameNames) {
    ASSERT_EQ(Run({"dump-tables", "--data", kFixture}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    // The first newline must be the last character. Empty output would pass here too, since npos
    // equals 0 - 1 in size_t, but the parse below then gives a discarded value and stops the test.
    ASSERT_EQ(text.find('\n'), text.size() - 1);  // one line
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // reports as an ordinary test failure.
    const Json dump = Json::parse(text, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());

    // ordered_json keeps members in the order they were parsed, so this list shows the printed
    // order. The plain json type would sort the names and hide it.
    std::vector<std::string> members;
    for (const auto& [name, value] : dump.items())
        members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"LanguageTbl", "TextTbl", "ItemDropTbl", "RewardTbl", "LevelTbl",
                                                 "BriefingTbl", "BlockerTbl", "StageBlockerTbl", "StageInitCellTbl",
                                                 "StageTutorialTbl", "ShopTbl", "ClickCountSaleTbl", "StageShopTbl",
                                                 "QuestTbl", "log"}));

    // Objects of ordered_json compare as sequences, so this comparison and the ones below fix the
    // order of the fields as well as their values.
    EXPECT_EQ(dump["LanguageTbl"][1],
              Json::parse(R"({"code":2,"language":"Korean","enumString":"Korean","enable":false})"));
    // The tree's order: the keys under "menu" together, as made.
    EXPECT_EQ(dump["TextTbl"], Json::parse(R"({"menu.title":["menu.title","Title","제목"],
        "menu.play":["menu.play","Play\r\nnow","시작"],"brief.3":["brief.3","Mind the mines",""]})"));

    // Level 2 is the first record, so a dump sorted by level or indexed by it would have to fail
    // here.
    EXPECT_EQ(dump["LevelTbl"].size(), 2u);
    EXPECT_EQ(dump["LevelTbl"][0]["level"], 2);  // file order
    EXPECT_EQ(dump["LevelTbl"][0], Json::parse(R"({"level":2,"x":6,"y":8,"yMax":0,"gem":5,"gemMax":0,
        "gemRate":2500,"mine":0,"mineMax":0,"mineRate":0,"mineDamage":0,"badCheckDamage":0,"click":0,"point":0,
        "star1p":0,"star2p":0,"star3p":0,"rewardId":0,"dropItemId":0,"startOpenCells":0,"recommendWaitTick":3000})"));

    // ratioSum is 100 beside a single ratio of 50, so the printed sum is not simply the total of
    // the listed drops. curDropCount is 0 because nothing has been drawn yet.
    EXPECT_EQ(dump["ItemDropTbl"], Json::parse(R"([{"itemDropId":1,"dropPct":20,"maxDropCount":2,"curDropCount":0,
        "ratioSum":100,"dropList":[{"reward":{"goodsType":"GT_Money","idValue":1,"count":10},"ratio":50}]}])"));
    EXPECT_EQ(dump["RewardTbl"], Json::parse(R"([{"rewardId":1,
        "rewardDataList":[{"goodsType":"GT_Item","idValue":4,"count":1}]}])"));
    EXPECT_EQ(dump["BriefingTbl"], Json::parse(R"([{"stage":3,"imageKey":"tip_mine","textKey":"brief.3"}])"));
    EXPECT_EQ(dump["BlockerTbl"], Json::parse(R"([{"id":1,"life":2,"moveDistance":1,"moveTurn":3}])"));
    EXPECT_EQ(dump["StageBlockerTbl"], Json::parse(R"([{"stage":2,"blockerSpawnList":[
        {"id":1,"count":2,"spawnTime":-1,"startDelay":0,"spawnDelay":4}]}])"));
    // The log below counts three lines for this table, yet two records are expected: both cells of
    // stage 3 are gathered in one list, and stage 5 has a list of its own.
    EXPECT_EQ(dump["StageInitCellTbl"], Json::parse(R"([
        {"stage":3,"initCellList":[{"x":0,"y":0,"type":"CT_GEM"},{"x":2,"y":1,"type":"CT_MINE"}]},
        {"stage":5,"initCellList":[{"x":1,"y":1,"type":"CT_MINE"}]}])"));
    // Enum fields appear as enumerator names, not numbers: nextStepEvent is "NSE_UseItem", not 1.
    // Numbers compare by value across integer and float, so -12.0 here would also match a printed
    // -12.
    EXPECT_EQ(dump["StageTutorialTbl"], Json::parse(R"([{"stage":1,"tutorialDataList":[{
        "nextStepEvent":"NSE_UseItem","tutorialId":0,"focusPos":{"x":0.5,"y":-12.0},"highLightType":"HL_Quad",
        "highLightSize":{"x":300.0,"y":120.0},"roundMask":"HLMT_Circle","openCells":[{"x":2,"y":3},{"x":4,"y":3}],
        "clickCell":{"x":1,"y":2},"identical":true,"nextButton":false,"hideTouchHere":false,"showSubMarker":false,
        "subMarker":{"x":0.0,"y":0.0},"itemId":"Item_ID_Check","text":"menu.title"}]}])"));
    EXPECT_EQ(dump["ShopTbl"], Json::parse(R"([{"goodsId":1,"type":"GT_Item","idValue":2,"name":"menu.play",
        "count":3,"iconId":2,"moneyId":"Money_ID_Gold","price":250}])"));
    // A table without records is still a member holding an empty array, not null, so a reader can
    // loop over it like the others.
    EXPECT_EQ(dump["ClickCountSaleTbl"], Json::array());  // not in the folder
    EXPECT_EQ(dump["StageShopTbl"], Json::array());       // only a header
    // The sizes are asserted, not just expected, because indexing a const json array past its end
    // is undefined.
    ASSERT_EQ(dump["QuestTbl"].size(), 2u);
    EXPECT_EQ(dump["QuestTbl"][0]["typeId"], "QT_StageClear");
    ASSERT_EQ(dump["QuestTbl"][0]["questList"].size(), 2u);
    // The index is the position within the type's group, not the id: quest 3 stands directly after
    // quest 1.
    EXPECT_EQ(dump["QuestTbl"][0]["questList"][1]["questId"], 3);
    EXPECT_EQ(dump["QuestTbl"][0]["questList"][0], Json::parse(R"({"questId":1,"typeId":"QT_StageClear","value":5,
        "achieve":true,"google":"g1","apple":"a1","typeOrder":1,"rwType":"GT_Money","idValue":1,"count":100,
        "appearInList":true})"));
    EXPECT_EQ(dump["QuestTbl"][1]["typeId"], "QT_AccumulateScore");

    // The whole log is compared in order. The conversion error stands just before LevelTbl's
    // success line, which still counts two lines, so one bad number does not stop a table.
    // ClickCountSaleTbl, which is absent, leaves no entry, and StageShopTbl, with only a header,
    // leaves just its "LoadFromCsvReader" entry.
    const std::string stamp = "[stamp]";
    EXPECT_EQ(WithoutStamps(dump["log"]), Json(std::vector<std::string>{
                               stamp + "[Impt] file:LanguageTbl, lines:2/2, success\n",
                               "CsvReader.ReadFromText() filename:LanguageTbl",
                               stamp + "[Impt] file:TextTbl, lines:3, success\n",
                               "CsvReader.ReadFromText() filename:TextTbl",
                               stamp + "[Impt] file:ItemDropTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:ItemDropTbl",
                               stamp + "[Impt] file:RewardTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:RewardTbl",
                               stamp + "[Err!] Error: not a whole number, Convert To Int32 stringx\n",
                               stamp + "[Impt] file:LevelTbl, lines:2, success\n",
                               "CsvReader.ReadFromText() filename:LevelTbl",
                               stamp + "[Impt] file:BriefingTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:BriefingTbl",
                               stamp + "[Impt] file:BlockerTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:BlockerTbl",
                               stamp + "[Impt] file:StageBlockerTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:StageBlockerTbl",
                               stamp + "[Impt] file:StageInitCellTbl, lines:3, success\n",
                               "CsvReader.ReadFromText() filename:StageInitCellTbl",
                               stamp + "[Impt] file:StageTutorialTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:StageTutorialTbl",
                               stamp + "[Impt] file:ShopTbl, lines:1, success\n",
                               "CsvReader.ReadFromText() filename:ShopTbl",
                               "LoadFromCsvReader(..., StageShopTbl",
                               stamp + "[Impt] file:QuestTbl, lines:2, success\n",
                               "CsvReader.ReadFromText() filename:QuestTbl",
                           }));
}

// A refused command exits with 2 and leaves standard output empty, so a program reading the JSON
// gets no partial dump. For the folder that does not exist, the reason is a single line on the
// error stream.
TEST_F(DumpTablesTest, RefusesAFolderThatIsNotThere) {
    EXPECT_EQ(Run({"dump-tables", "--data", kFixture + "/nowhere"}), 2);
    EXPECT_EQ(out.str(), "");
    // Kept in a named string because each err.str() call returns a new one, and begin() and end()
    // must belong to the same string.
    const std::string reason = err.str();
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1);
    EXPECT_EQ(Run({"dump-tables", "--pretty"}), 2);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
