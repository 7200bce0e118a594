// deepfold-cli dump-tables: everything the game read from the tables, as one JSON object.
#include <charconv>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/cli/Commands.h"
#include "app/cli/ToolData.h"
#include "engine/core/Engine.h"
#include "tables/TableManager.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// Printed as it stands by --help, line breaks included. The member names, their order and the exit
// statuses listed here have to be kept in step with RunDumpTables by hand.
constexpr const char* kHelp = R"(usage: deepfold-cli dump-tables [--data DIR]

Loads the fourteen tables as the game does and prints what it read as one JSON
object on one line: a member per table, named like its file (LanguageTbl,
TextTbl, ItemDropTbl, RewardTbl, LevelTbl, BriefingTbl, BlockerTbl,
StageBlockerTbl, StageInitCellTbl, StageTutorialTbl, ShopTbl,
ClickCountSaleTbl, StageShopTbl, QuestTbl), holding its records in the order
the game keeps them, with the game's field names and enum member names. Start
cells, stage monsters, tutorial steps and quests are nested in their groups;
TextTbl maps each key to its slots (the key, then one text per language code).
A last member "log" lists every line the loading wrote, in order.

options:
  --data DIR   the data folder to read (default: the game's own data)

exit status: 0 done, 2 bad arguments or no such folder
)";

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.100000001.
double Plain(float f) {
    // Long enough for any float in its shortest form, such as -1.1754944e-38, so the result's
    // error code is not looked at.
    char buf[32];
    // Without a format or precision, to_chars writes the fewest digits that still identify the
    // float.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    // Reads those digits again as a double. Widening 0.1f directly would give 0.10000000149011612;
    // going through the text "0.1" gives the double that prints as 0.1. The end comes from r.ptr,
    // as to_chars writes no terminating zero.
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Name is looked up by the type of the enum, so using this on an enum without a Name function
// fails to compile instead of printing a number.
template <class E>
std::string NameOf(E v) {
    return std::string(Name(v));
}

// The JSON library turns a braced list into an object when each element is a pair that starts with
// a string; otherwise it becomes an array. The record functions below rely on this too.
Json Pair(const IntTwo& v) { return {{"x", v.x}, {"y", v.y}}; }
Json Pair(const FloatTwo& v) { return {{"x", Plain(v.x)}, {"y", Plain(v.y)}}; }

Json Reward(const RewardData& r) {
    return {{"goodsType", NameOf(r.goodsType_)}, {"idValue", r.idValue_}, {"count", r.count_}};
}

// Turns a list into a JSON array by calling record on each item, in the list's own order. The
// table functions below use it for their records and again, inside the record, for nested lists.
template <class List, class F>
Json Each(const List& list, F record) {
    // Starts as an array, since a default Json is null: an empty list has to come out as [].
    Json out = Json::array();
    for (const auto& item : list)
        out.push_back(record(item));
    return out;
}

Json Languages(const LanguageTable& t) {
    return Each(t.LanguageList(), [](const LanguageData& d) {
        // Json is spelled out because a lambda cannot deduce its return type from bare braces. The
        // members print in the order written here, as ordered_json keeps insertion order.
        return Json{{"code", d.code_}, {"language", d.language_}, {"enumString", d.enumString_}, {"enable", d.enable_}};
    });
}

// Keys in the tree's order: depth first, children in the order they were made.
Json Texts(const TextManager& t) {
    Json out = Json::object();
    // A stack of borrowed pointers in place of recursion; the nodes stay owned by the tree.
    std::vector<const TextManager::TextKeyNode*> pending{&t.Root()};
    while (!pending.empty()) {
        const TextManager::TextKeyNode* node = pending.back();
        pending.pop_back();
        // A node without a text list adds no member, but its children are still visited below. The
        // first slot is the key, so a list needs at least one entry.
        if (const TextManager::TextList* list = node->GetTextList())
            out[list->Texts().front()] = list->Texts();
        // Pushed last to first, so that the first child is popped next: for children A and B, A
        // and everything under it come out before B.
        for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it)
            pending.push_back(it->get());
    }
    return out;
}

Json Drops(const ItemDropTable& t) {
    return Each(t.ItemDropList(), [](const ItemDropData& d) {
        return Json{{"itemDropId", d.ItemDropId()},
                    {"dropPct", d.DropPct()},
                    {"maxDropCount", d.MaxDropCount()},
                    {"curDropCount", d.CurDropCount()},
                    {"ratioSum", d.RatioSum()},
                    {"dropList", Each(d.DropList(), [](const DropItem& i) {
                         return Json{{"reward", Reward(i.reward_)}, {"ratio", i.ratio}};
                     })}};
    });
}

Json Rewards(const StageClearRewardTable& t) {
    return Each(t.StageRewardList(), [](const StageClearRewardData& d) {
        // Reward can be passed by name because it has a single overload.
        return Json{{"rewardId", d.rewardId_}, {"rewardDataList", Each(d.rewardDataList_, Reward)}};
    });
}

// The fields are copied one by one, here as in the other tables, so a field added to the record
// appears in the dump only once it is added here.
Json Levels(const StageLevelTable& t) {
    return Each(t.StageLevelList(), [](const StageLevelData& d) {
        return Json{{"level", d.level},
                    {"x", d.x},
                    {"y", d.y},
                    {"yMax", d.yMax},
                    {"gem", d.gem},
                    {"gemMax", d.gemMax},
                    {"gemRate", d.gemRate},
                    {"mine", d.mine},
                    {"mineMax", d.mineMax},
                    {"mineRate", d.mineRate},
                    {"mineDamage", d.mineDamage},
                    {"badCheckDamage", d.badCheckDamage},
                    {"click", d.click},
                    {"point", d.point},
                    {"star1p", d.star1p},
                    {"star2p", d.star2p},
                    {"star3p", d.star3p},
                    {"rewardId", d.rewardId},
                    {"dropItemId", d.dropItemId},
                    {"startOpenCells", d.startOpenCells},
                    {"recommendWaitTick", d.recommendWaitTick}};
    });
}

Json Briefings(const BriefingTable& t) {
    return Each(t.BriefingList(), [](const BriefingData& d) {
        return Json{{"stage", d.stage_}, {"imageKey", d.imageKey_}, {"textKey", d.textKey_}};
    });
}

Json Blockers(const BlockerTable& t) {
    return Each(t.BlockerList(), [](const BlockerData& d) {
        return Json{{"id", d.id_}, {"life", d.life_}, {"moveDistance", d.moveDistance_}, {"moveTurn", d.moveTurn_}};
    });
}

Json StageBlockers(const StageBlockerTable& t) {
    return Each(t.StageBlockerList(), [](const StageBlockerData& d) {
        // A stage without spawns still gets the member, as an empty array.
        return Json{{"stage", d.stage_}, {"blockerSpawnList", Each(d.blockerSpawnList_, [](const BlockerSpawnData& e) {
                         return Json{{"id", e.id_},
                                     {"count", e.count_},
                                     {"spawnTime", e.spawnTime_},
                                     {"startDelay", e.startDelay_},
                                     {"spawnDelay", e.spawnDelay_}};
                     })}};
    });
}

Json InitCells(const StageInitCellTypeTable& t) {
    return Each(t.StageInitCellList(), [](const StageInitCells& g) {
        return Json{{"stage", g.Stage()}, {"initCellList", Each(g.InitCellList(), [](const InitCellData& c) {
                         return Json{{"x", c.x_}, {"y", c.y_}, {"type", NameOf(c.type_)}};
                     })}};
    });
}

Json Tutorials(const StageTutorialTable& t) {
    return Each(t.TutorialList(), [](const StageTutorials& g) {
        // Pair is chosen by the field's type, whole numbers for IntTwo and shortened decimals for
        // FloatTwo. Being overloaded, it cannot be handed to Each by name, hence the small lambda
        // around it for openCells.
        return Json{{"stage", g.Stage()}, {"tutorialDataList", Each(g.TutorialDataList(), [](const TutorialData& d) {
                         return Json{{"nextStepEvent", NameOf(d.nextStepEvent_)},
                                     {"tutorialId", d.tutorialId_},
                                     {"focusPos", Pair(d.focusPos_)},
                                     {"highLightType", NameOf(d.highLightType_)},
                                     {"highLightSize", Pair(d.highLightSize_)},
                                     {"roundMask", NameOf(d.roundMask_)},
                                     {"openCells", Each(d.openCells_, [](const IntTwo& c) { return Pair(c); })},
                                     {"clickCell", Pair(d.clickCell_)},
                                     {"identical", d.identical_},
                                     {"nextButton", d.nextButton_},
                                     {"hideTouchHere", d.hideTouchHere_},
                                     {"showSubMarker", d.showSubMarker_},
                                     {"subMarker", Pair(d.subMarker_)},
                                     {"itemId", NameOf(d.itemId_)},
                                     {"text", d.text_}};
                     })}};
    });
}

// Ids within a goods type are numbers: their enum depends on the type.
Json Shop(const ShopTable& t) {
    return Each(t.ShopList(), [](const ShopData& d) {
        return Json{{"goodsId", d.goodsId}, {"type", NameOf(d.type)},   {"idValue", d.idValue},
                    {"name", d.name_},      {"count", d.count},         {"iconId", d.iconId},
                    {"moneyId", NameOf(d.moneyId)}, {"price", d.price}};
    });
}

Json ClickCountSale(const ClickCountSaleTable& t) {
    return Each(t.ClickCountList(), [](const ClickCountSaleData& d) {
        return Json{{"buyTime", d.buyTime_},
                    {"goodsType", NameOf(d.goodsType_)},
                    {"idValue", d.idValue_},
                    {"count", d.count_},
                    {"price", d.price_}};
    });
}

Json StageShop(const StageShopTable& t) {
    return Each(t.ShopList(), [](const StageShopData& d) {
        return Json{{"goodsId", d.goodsId_},
                    {"type", NameOf(d.type_)},
                    {"idValue", d.idValue_},
                    {"goldPrice", d.goldPrice_},
                    {"buyTime", d.buyTime_}};
    });
}

// The type is written on the group and again on each quest, from the quest's own field.
Json Quests(const QuestTable& t) {
    return Each(t.QuestGroupList(), [](const QuestTypeGroup& g) {
        return Json{{"typeId", NameOf(g.TypeId())}, {"questList", Each(g.QuestList(), [](const QuestData& q) {
                         return Json{{"questId", q.questId_},
                                     {"typeId", NameOf(q.typeId_)},
                                     {"value", q.value_},
                                     {"achieve", q.achieve_},
                                     {"google", q.google_},
                                     {"apple", q.apple_},
                                     {"typeOrder", q.typeOrder_},
                                     {"rwType", NameOf(q.rwType_)},
                                     {"idValue", q.idValue_},
                                     {"count", q.count_},
                                     {"appearInList", q.appearInList_}};
                     })}};
    });
}

int RunDumpTables(const Args& args, std::ostream& out, std::ostream& err) {
    // Nothing has been written to out at this point, so a failed run leaves no partial JSON there.
    const auto data = DataFolderOption(args, err);
    if (!data)
        return kExitUsage;
    engine::EngineDef def;
    def.dataFolder = *data;
    // LoadTables takes no argument: the chosen folder reaches it through this engine, which
    // therefore has to be made first and stay alive, though its name is not used again. The def is
    // moved from and must not be read afterwards.
    const engine::Engine engine(std::move(def));
    const LoadedTables loaded = LoadTables();
    // Refers into loaded, which has to outlive each use of tm.
    const TableManager& tm = *loaded.tables;
    // Members print in the order they are assigned, so the order of the lines below is the order
    // of the output.
    Json dump = Json::object();
    dump["LanguageTbl"] = Languages(tm.LanguageTbl());
    // The one table written as an object keyed by text key; the others are arrays of records.
    dump["TextTbl"] = Texts(tm.TextMng());
    dump["ItemDropTbl"] = Drops(tm.ItemDropTbl());
    dump["RewardTbl"] = Rewards(tm.StageClearRewardTbl());
    dump["LevelTbl"] = Levels(tm.StageLevelTbl());
    dump["BriefingTbl"] = Briefings(tm.BriefingTbl());
    dump["BlockerTbl"] = Blockers(tm.BlockerTbl());
    dump["StageBlockerTbl"] = StageBlockers(tm.StageBlockerTbl());
    dump["StageInitCellTbl"] = InitCells(tm.StageInitCellTypeTbl());
    dump["StageTutorialTbl"] = Tutorials(tm.StageTutorialTbl());
    dump["ShopTbl"] = Shop(tm.ShopTbl());
    dump["ClickCountSaleTbl"] = ClickCountSale(tm.ClickCountSaleTbl());
    dump["StageShopTbl"] = StageShop(tm.StageShopTbl());
    dump["QuestTbl"] = Quests(tm.QuestTbl());
    dump["log"] = loaded.log;
    // Table text need not be UTF-8: bad bytes become U+FFFD instead of failing the dump.
    out << dump.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    // Complaints in the log do not change the status; a reader of the dump has to look at "log"
    // for them.
    return kExitOk;
}

}  // namespace

// Operands and sub-commands stay empty by default, so Check refuses any plain word. --help is not
// listed among the flags because RunCommand answers it before Check.
const Command kDumpTablesCommand{"dump-tables", "print everything the game read from the tables, as JSON", kHelp,
                                 &RunDumpTables, {"--data"}, {}};

}  // namespace cli
