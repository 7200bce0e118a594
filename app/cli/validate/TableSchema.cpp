#include "app/cli/validate/TableSchema.h"

#include "util/TextFormat.h"

namespace cli {
namespace {

using CSO = CsvReader::ColumnSeparatorOption;
using K = CellKind;

ColumnSpec Required(std::string name, CellKind kind) { return {std::move(name), kind, true, {}}; }
ColumnSpec Goods(std::string idColumn, std::string typeColumn) {
    return {std::move(idColumn), K::GoodsId, false, std::move(typeColumn)};
}

// Column groups that repeat with a number in their names ("Type00" … "Type04", "S1Type" … "S3Type").
void AddGroups(std::vector<ColumnSpec>& columns, int first, int last,
               std::vector<ColumnSpec> (*group)(int n)) {
    for (int n = first; n <= last; ++n) {
        for (auto& c : group(n))
            columns.push_back(std::move(c));
    }
}

std::vector<ColumnSpec> DropGroup(int n) {
    const std::string type = TextFormat::Format("Type{0:D2}", n);
    return {{type, K::GoodsType},
            Goods(TextFormat::Format("Value{0:D2}", n), type),
            {TextFormat::Format("Count{0:D2}", n), K::Int},
            {TextFormat::Format("Ratio{0:D2}", n), K::Int}};
}

std::vector<ColumnSpec> RewardGroup(int n) {
    const std::string type = TextFormat::Format("S{0}Type", n);
    return {{type, K::GoodsType}, Goods(TextFormat::Format("S{0}Value", n), type),
            {TextFormat::Format("S{0}Count", n), K::Int}};
}

std::vector<ColumnSpec> BlockerGroup(int n) {
    return {{TextFormat::Format("BlockerID{0:D2}", n), K::Int},
            {TextFormat::Format("Count{0:D2}", n), K::IntPair},
            {TextFormat::Format("Delay{0:D2}", n), K::IntPair}};
}

std::vector<TableSchema> Build() {
    std::vector<TableSchema> s;
    s.push_back({"LanguageTbl", CSO::CSO_Default, RowRule::KeyAboveZero, "Code", {},
                 {{"Code", K::Int}, {"Language", K::Text}, Required("EnumString", K::Text), {"Enable", K::Bool}}});
    // The language columns of the text table follow the language table; they are checked there.
    s.push_back({"TextTbl", CSO::CSO_Tab, RowRule::KeyNotEmpty, "KeyString", {"KeyString"},
                 {{"KeyString", K::Text}}});

    TableSchema drops{"ItemDropTbl", CSO::CSO_Default, RowRule::KeyNotZero, "ItemDropId", {"ItemDropId"},
                      {{"ItemDropId", K::Int}, {"DropPct", K::Int}, {"MaxDropCount", K::Int}, {"RatioSum", K::Int}}};
    AddGroups(drops.columns, 0, 4, DropGroup);
    s.push_back(std::move(drops));

    TableSchema rewards{"RewardTbl", CSO::CSO_Default, RowRule::KeyNotZero, "RewardId", {"RewardId"},
                        {{"RewardId", K::Int}}};
    AddGroups(rewards.columns, 1, 3, RewardGroup);
    s.push_back(std::move(rewards));

    TableSchema levels{"LevelTbl", CSO::CSO_Default, RowRule::KeyNotZero, "Stage", {"Stage"}, {{"Stage", K::Int}}};
    for (const char* c : {"X", "Y", "Click"})
        levels.columns.push_back(Required(c, K::Int));
    for (const char* c : {"YMax", "Gem", "GemMax", "Mine", "MineMax", "MineDamage", "BadCheck", "Score", "Star1",
                          "Star2", "Star3", "RewardId", "DropItemId", "StartOpen", "RecommendWaitSec"})
        levels.columns.push_back({c, K::Int});
    levels.columns.push_back({"GemPct", K::Float});
    levels.columns.push_back({"MinePct", K::Float});
    s.push_back(std::move(levels));

    s.push_back({"BriefingTbl", CSO::CSO_Default, RowRule::KeyNotZero, "Stage", {"Stage"},
                 {{"Stage", K::Int}, {"ImageKey", K::Text}, {"TextKey", K::TextKey}}});
    s.push_back({"BlockerTbl", CSO::CSO_Default, RowRule::KeyNotZero, "ID", {"ID"},
                 {{"ID", K::Int}, {"Life", K::Int}, {"MoveDistance", K::Int}, {"MoveTurn", K::Int}}});

    TableSchema stageBlockers{"StageBlockerTbl", CSO::CSO_Default, RowRule::KeyNotZero, "Stage", {"Stage"},
                              {{"Stage", K::Int}}};
    AddGroups(stageBlockers.columns, 0, 4, BlockerGroup);
    s.push_back(std::move(stageBlockers));

    s.push_back({"StageInitCellTbl", CSO::CSO_Default, RowRule::KeyNotZero, "Stage", {},
                 {{"Stage", K::Int}, {"X", K::Int}, {"Y", K::Int}, Required("CellType", K::CellType)}});
    s.push_back({"StageTutorialTbl", CSO::CSO_Default, RowRule::KeyNotZero, "Stage", {},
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
                  {"Text", K::TextKey}}});
    s.push_back({"ShopTbl", CSO::CSO_Default, RowRule::KeyNotZero, "GoodsID", {"GoodsID"},
                 {{"GoodsID", K::Int},
                  {"Category", K::Text},  // Category and salePct: in the table, read by nobody
                  Required("Type", K::GoodsType),
                  Goods("Value", "Type"),
                  Required("Name", K::TextKey),
                  {"Count", K::Int},
                  {"IconId", K::Int},
                  Required("MoneyType", K::MoneyId),
                  {"Price", K::Int},
                  {"salePct", K::Text}}});
    s.push_back({"ClickCountSaleTbl", CSO::CSO_Default, RowRule::KeyIsGoodsWord, "Type", {},
                 {{"BuyTime", K::Int}, {"Type", K::GoodsType}, Goods("Value", "Type"), {"Count", K::Int},
                  {"Price", K::Int}}});
    s.push_back({"StageShopTbl", CSO::CSO_Default, RowRule::KeyNotZero, "GoodsID", {"Type", "Value", "BuyTimes"},
                 {{"GoodsID", K::Int},
                  Required("Type", K::GoodsType),
                  Goods("Value", "Type"),
                  {"Count", K::Text},  // Count and GroupId: in the table, read by nobody
                  {"GoldPrice", K::Int},
                  {"BuyTimes", K::Int},
                  {"GroupId", K::Text}}});
    // A quest id counts once per quest type; the same id under another type is another quest.
    s.push_back({"QuestTbl", CSO::CSO_Default, RowRule::KeyNotZero, "QuestId", {"Type", "QuestId"},
                 {{"QuestId", K::Int},
                  Required("Type", K::QuestType),
                  {"typeOrder", K::Int},
                  {"Value", K::Int},
                  {"RwType", K::GoodsType},
                  Goods("RwIdValue", "RwType"),
                  {"RwCount", K::Int},
                  {"Achieve", K::Bool},
                  {"AppearInList", K::Bool},
                  {"Google", K::Text},
                  {"Apple", K::Text}}});
    return s;
}

}  // namespace

const std::vector<TableSchema>& TableSchemas() {
    static const std::vector<TableSchema> schemas = Build();
    return schemas;
}

}  // namespace cli
