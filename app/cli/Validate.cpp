// deepfold-cli validate: loads the tables as the game does and lists every problem a designer must fix.
#include <ostream>

#include "app/cli/Commands.h"
#include "app/cli/ToolData.h"
#include "app/cli/validate/SettingsChecks.h"
#include "app/cli/validate/ValidateData.h"
#include "engine/core/Engine.h"
#include "tables/TableManager.h"

namespace cli {
namespace {

constexpr const char* kHelp = R"(usage: deepfold-cli validate [--data DIR]

Loads the fourteen tables as the game does and lists every problem a designer
must fix, one line each, as "TABLE: row N: what is wrong" (N is the line of the
table file, the header being line 1), in load order and then row order.
Warnings ("TABLE: row N: warning: ...") name rows that load but cannot work as
written; they fail nothing. Prints "ok" last when there is no problem.

It checks that
  - every table file is there, with a header holding the columns the game
    reads and rows under it; lines end in LF or CR LF (a lone CR ends no
    line); the text is UTF-8; no cell is split by a comma or tab inside it
  - every row the game reads has a cell for each header column (the game reads
    the cells of a row cut short as 0 or empty)
  - numbers, flags (true, false) and pairs (3:4) convert, and words are known:
    goods item, utility, money; items check, explode, minescope, hline,
    ninecells; utility clickcount, heart; money gold; cells Gem, Mine; quest
    types stageclear, stagehighscore, turnhighscore, accumulatescore,
    accumulatefindgem, accumulatefindmine, accumulateexplodemine,
    accumulateremoveblocker, accumulatedeletecells; tutorial highlights None,
    All or W:H and masks Circle, Quad (letter case matters for these two)
  - stages run from 1 to the last row's stage, each once, and their boards can
    be built: 1 to 9 columns (720 interface units hold 9 cells of 80, about
    the smallest a finger hits reliably), at least 1 row, clicks above 0, a
    goal, star scores that rise; a fixed stage (YMax above 0) holds at least
    the rows shown (Y, at most 10), has room in its random rows for GemMax and
    MineMax after the start cells, and holds the gems and mines its goals ask
    for; an endless stage (YMax 0) has GemPct and MinePct as fractions from 0
    to 1 (0.12, not 12)
  - start cells lie in their stage's supply and do not collide; tutorial
    cells lie on the board; briefings, monsters, start cells and tutorials
    name stages that exist
  - the reward, drop and monster ids that LevelTbl and StageBlockerTbl name
    exist; drop weights fit RatioSum; the click sale's BuyTime does not fall
    and its first offer holds clicks; an achievement has Google and Apple ids
  - the text keys that tables name (briefing TextKey, tutorial Text, shop
    Name) exist with a text in the default language
  - language codes run from 1 to the number of languages, each EnumString
    once and a column of TextTbl
  - these are 0 or more, as a price, count, ratio, life or reward below 0 would
    pay the player or count upwards: ItemDropTbl DropPct, MaxDropCount,
    RatioSum, Count00-04, Ratio00-04; RewardTbl S1Count-S3Count; LevelTbl Gem,
    GemMax, Mine, MineMax, MineDamage, BadCheck, Score, Star1-3, StartOpen,
    RecommendWaitSec; BlockerTbl Life, MoveDistance, MoveTurn; ShopTbl Count,
    Price; ClickCountSaleTbl BuyTime, Count, Price; StageShopTbl GoldPrice,
    BuyTimes; QuestTbl Value, RwCount
  - no key comes twice where lookups only ever find the first row
  - settings.json is a JSON object with "secureStorage" ("key" and "iv", 32
    hex digits each; without them the secure store is off) and "remoteConfig"
    (RewardAdAmount and DailyReward whole numbers from 0 to 1000000,
    GameEndAdFreq from 1 to 1000, the ad ids and addresses texts)
  - and, last, that the game itself writes no error line while loading

It warns of a StageBlockerTbl entry that never places a monster: one kept from
the start (its Delay's first number is not 0) that the turns may not place
either (its Count's second number, the placing attempts by turns, is 0 or
below -1).

options:
  --data DIR   the data folder to check (default: the game's own data)

exit status: 0 no problem, 1 problems found, 2 bad arguments or no such folder
)";

// Loads everything first and then gathers the findings in one list, so a single run shows the
// designer all of them instead of stopping at the first. The findings go to `out`, being the
// command's result; `err` is only for a bad folder.
int RunValidate(const Args& args, std::ostream& out, std::ostream& err) {
    const auto data = DataFolderOption(args, err);
    // DataFolderOption has already written its line, so nothing is added here.
    if (!data)
        return kExitUsage;
    engine::EngineDef def;
    def.dataFolder = *data;
    // Nothing below names this object, yet it has to exist before LoadTables, which reads from the
    // current engine's data folder, and to stay alive through the checks. `def` is moved from
    // here, so its fields must be set above.
    const engine::Engine engine(std::move(def));
    const LoadedTables loaded = LoadTables();
    // The loading's log goes in beside the tables because some faults show only there: the help
    // promises that an error line written by the game itself counts as a problem.
    ProblemList problems = ValidateData(*loaded.tables, loaded.log);
    // Adds to the same list, so one Print and one Empty cover the tables and the settings alike.
    // It has to come before both.
    CheckSettings(problems);
    problems.Print(out);
    // The help says that warnings fail nothing, and this test alone decides between "ok" and
    // kExitProblems, so Empty must not count them.
    if (problems.Empty()) {
        out << "ok\n";
        return kExitOk;
    }
    return kExitProblems;
}

}  // namespace

// `--data` is the one option RunValidate reads, through DataFolderOption.
const Command kValidateCommand{"validate", "check the tables of a data folder and list every problem", kHelp,
                               &RunValidate, {"--data"}, {}};

}  // namespace cli
