/*
 * Builds the list of table descriptions that the rest of validate works from. Small helpers make
 * the column specs, AddGroups expands column families that carry a number, and Build pushes one
 * schema per table. TableSchemas builds the list on first use and hands out the same one
 * afterwards. No table is read here; TableFile takes the resource name, separator option, key
 * column and row rule from a schema when it loads the file.
 */
#include "app/cli/validate/TableSchema.h"

#include "tables/StageBlockerData.h"
#include "util/TextFormat.h"

namespace cli {
namespace {

using CSO = CsvReader::ColumnSeparatorOption;
using K = CellKind;

// The braces fill ColumnSpec by position: name, kind, required, typeColumn, notNegative. Moving a
// field in the struct means changing these helpers too.
ColumnSpec Required(std::string name, CellKind kind) { return {std::move(name), kind, true, {}}; }
// Amounts the game pays, charges or counts down: below 0 a price would pay the player.
ColumnSpec Amount(std::string name) { return {std::move(name), K::Int, false, {}, true}; }
// typeColumn must spell the name of a column in the same schema, because the id word has a meaning
// only together with that column's goods type. An empty id is allowed, as required stays false.
ColumnSpec Goods(std::string idColumn, std::string typeColumn) {
    return {std::move(idColumn), K::GoodsId, false, std::move(typeColumn)};
}

// Column groups that repeat with a number in their names ("Type00" … "Type04", "S1Type" … "S3Type").
void AddGroups(std::vector<ColumnSpec>& columns, int first, int last, std::vector<ColumnSpec> (*group)(int n)) {
    // Both ends are included, so 0 to 4 makes five groups, appended one whole group after another.
    for (int n = first; n <= last; ++n) {
        for (auto& c : group(n))
            columns.push_back(std::move(c));
    }
}

// For n = 3 this gives Type03, Value03, Count03 and Ratio03: D2 pads the number to two digits, and
// the shared type string ties Value03 to Type03.
std::vector<ColumnSpec> DropGroup(int n) {
    const std::string type = TextFormat::Format("Type{0:D2}", n);
    return {{type, K::GoodsType},
            Goods(TextFormat::Format("Value{0:D2}", n), type),
            Amount(TextFormat::Format("Count{0:D2}", n)),
            Amount(TextFormat::Format("Ratio{0:D2}", n))};
}

// The number is not padded here, unlike in the drop groups: n = 1 gives S1Type, S1Value and
// S1Count.
std::vector<ColumnSpec> RewardGroup(int n) {
    const std::string type = TextFormat::Format("S{0}Type", n);
    return {{type, K::GoodsType},
            Goods(TextFormat::Format("S{0}Value", n), type),
            Amount(TextFormat::Format("S{0}Count", n))};
}

// Count and Delay hold a pair such as 2:5 in one cell, so they cannot be Amount columns, whose
// lower bound is for Int alone.
std::vector<ColumnSpec> BlockerGroup(int n) {
    return {{TextFormat::Format("BlockerID{0:D2}", n), K::Int},
            {TextFormat::Format("Count{0:D2}", n), K::IntPair},
            {TextFormat::Format("Delay{0:D2}", n), K::IntPair}};
}

// cso comes last so that it can have a default; TextTbl is the one table that passes another
// option.
TableSchema Table(std::string name, RowRule rule, std::string key, std::vector<std::string> unique,
                  std::vector<ColumnSpec> columns, CSO cso = CSO::CSO_Default) {
    return {std::move(name), cso, rule, std::move(key), std::move(unique), std::move(columns)};
}

std::vector<TableSchema> Build() {
    // The order of the push_backs is the load order. Printed problems are sorted by table index,
    // so moving a block here moves its lines in the output as well.
    std::vector<TableSchema> s;
    s.push_back(Table("LanguageTbl", RowRule::KeyAboveZero, "Code", {},
                      {{"Code", K::Int}, {"Language", K::Text}, Required("EnumString", K::Text), {"Enable", K::Bool}}));
    // The language columns of the text table follow the language table; they are checked there.
    s.push_back(
        Table("TextTbl", RowRule::KeyNotEmpty, "KeyString", {"KeyString"}, {{"KeyString", K::Text}}, CSO::CSO_Tab));

    // Held in a variable so that the five groups can be added before the finished schema is moved
    // into the list.
    TableSchema drops =
        Table("ItemDropTbl", RowRule::KeyNotZero, "ItemDropId", {"ItemDropId"},
              {{"ItemDropId", K::Int}, Amount("DropPct"), Amount("MaxDropCount"), Amount("RatioSum")});
    AddGroups(drops.columns, 0, 4, DropGroup);
    s.push_back(std::move(drops));

    TableSchema rewards = Table("RewardTbl", RowRule::KeyNotZero, "RewardId", {"RewardId"}, {{"RewardId", K::Int}});
    AddGroups(rewards.columns, 1, 3, RewardGroup);
    s.push_back(std::move(rewards));

    TableSchema levels = Table("LevelTbl", RowRule::KeyNotZero, "Stage", {"Stage"}, {{"Stage", K::Int}});
    // An empty X, Y or Click is a problem in a row the game reads, while the other columns of this
    // table may be empty.
    for (const char* c : {"X", "Y", "Click"})
        levels.columns.push_back(Required(c, K::Int));
    // Plain Int, so the schema sets no lower bound on these, in contrast to the amounts in the
    // next loop.
    for (const char* c : {"YMax", "RewardId", "DropItemId"})
        levels.columns.push_back({c, K::Int});
    for (const char* c : {"Gem", "GemMax", "Mine", "MineMax", "MineDamage", "BadCheck", "Score", "Star1", "Star2",
                          "Star3", "StartOpen", "RecommendWaitSec"})
        levels.columns.push_back(Amount(c));
    levels.columns.push_back({"GemPct", K::Float});
    levels.columns.push_back({"MinePct", K::Float});
    s.push_back(std::move(levels));

    s.push_back(Table("BriefingTbl", RowRule::KeyNotZero, "Stage", {"Stage"},
                      {{"Stage", K::Int}, {"ImageKey", K::Text}, {"TextKey", K::TextKey}}));
    s.push_back(Table("BlockerTbl", RowRule::KeyNotZero, "ID", {"ID"},
                      {{"ID", K::Int}, Amount("Life"), Amount("MoveDistance"), Amount("MoveTurn")}));

    TableSchema stageBlockers = Table("StageBlockerTbl", RowRule::KeyNotZero, "Stage", {"Stage"}, {{"Stage", K::Int}});
    // Numbering starts at 0, so the last group is one less than the count. Taking the count from
    // the game's own StageBlockerData keeps the schema in step when that number changes.
    AddGroups(stageBlockers.columns, 0, StageBlockerData::columnCount_ - 1, BlockerGroup);
    s.push_back(std::move(stageBlockers));

    // Stage is the key but not unique: a stage has one row for each cell it sets. The tutorial
    // table below repeats its stages in the same way.
    s.push_back(Table("StageInitCellTbl", RowRule::KeyNotZero, "Stage", {},
                      {{"Stage", K::Int}, {"X", K::Int}, {"Y", K::Int}, Required("CellType", K::CellType)}));
    s.push_back(Table("StageTutorialTbl", RowRule::KeyNotZero, "Stage", {},
                      {{"Stage", K::Int},
                       {"FocusPos", K::FloatPair},
                       {"HighLightSize", K::HighLight},
                       {"RoundMask", K::RoundMask},
                       {"OpenCell", K::OpenCells},
                       {"ClickCell", K::IntPair},
                       {"IdenticalCellClick", K::Bool},
                       {"SubMarker", K::FloatPair},
                       {"TutorialItem", K::ItemId},
                       {"NextButton", K::Bool},
                       {"Text", K::TextKey}}));
    // Category and salePct are in the table, but nobody reads them.
    s.push_back(Table("ShopTbl", RowRule::KeyNotZero, "GoodsID", {"GoodsID"},
                      {{"GoodsID", K::Int},
                       {"Category", K::Text},
                       Required("Type", K::GoodsType),
                       Goods("Value", "Type"),
                       Required("Name", K::TextKey),
                       Amount("Count"),
                       {"IconId", K::Int},
                       Required("MoneyType", K::MoneyId),
                       Amount("Price"),
                       {"salePct", K::Text}}));
    // The key is a word here, not a number: a row whose Type converts to GT_None counts as one the
    // game skips. Rows may share a Type, so no column is listed as unique.
    s.push_back(Table(
        "ClickCountSaleTbl", RowRule::KeyIsGoodsWord, "Type", {},
        {Amount("BuyTime"), {"Type", K::GoodsType}, Goods("Value", "Type"), Amount("Count"), Amount("Price")}));
    // Count and GroupId are in the table, but nobody reads them.
    s.push_back(Table("StageShopTbl", RowRule::KeyNotZero, "GoodsID", {"Type", "Value", "BuyTimes"},
                      {{"GoodsID", K::Int},
                       Required("Type", K::GoodsType),
                       Goods("Value", "Type"),
                       {"Count", K::Text},
                       Amount("GoldPrice"),
                       Amount("BuyTimes"),
                       {"GroupId", K::Text}}));
    // A quest id counts once per quest type; the same id under another type is another quest.
    s.push_back(Table("QuestTbl", RowRule::KeyNotZero, "QuestId", {"Type", "QuestId"},
                      {{"QuestId", K::Int},
                       Required("Type", K::QuestType),
                       {"typeOrder", K::Int},
                       Amount("Value"),
                       {"RwType", K::GoodsType},
                       Goods("RwIdValue", "RwType"),
                       Amount("RwCount"),
                       {"Achieve", K::Bool},
                       {"AppearInList", K::Bool},
                       {"Google", K::Text},
                       {"Apple", K::Text}}));
    return s;
}

}  // namespace

const std::vector<TableSchema>& TableSchemas() {
    // A local static is built once, on the first call. TableFile keeps a pointer to its schema, so
    // the list must not move or change while a table is alive.
    static const std::vector<TableSchema> schemas = Build();
    return schemas;
}

}  // namespace cli
