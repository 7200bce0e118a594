// libFuzzer target: any bytes through the table reader, every conversion on every cell, every table loader.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "tables/TableManager.h"
#include "tables/StringToIdManager.h"
#include "util/LogWrapper.h"

namespace {

using CSO = CsvReader::ColumnSeparatorOption;

// The converted values are dropped: a run only checks that each conversion returns whatever the
// text is.
void Convert(const std::string& cell) {
    CsvReader::ToInt32(cell);
    CsvReader::ToSingle(cell);
    CsvReader::ToBoolean(cell);
    IntTwo i2;
    CsvReader::ToIntN(cell, i2);
    IntThree i3;
    CsvReader::ToIntN(cell, i3);
    FloatTwo f2;
    CsvReader::ToFloatN(cell, f2);
    FloatThree f3;
    CsvReader::ToFloatN(cell, f3);
    std::vector<IntTwo> cells;
    StageTutorialTable::GetOpenCells(cell, cells);
}

// Every loader on the same reader, then a lookup or two on what it stored.
void LoadAll(CsvReader& cr) {
    // languages is declared before texts, which is constructed from it, and stands before it in
    // loaders too, so the language rows are read first.
    LanguageTable languages;
    TextManager texts(languages);
    StageLevelTable levels;
    BriefingTable briefings;
    StageInitCellTypeTable initCells;
    StageTutorialTable tutorials;
    StageClearRewardTable rewards;
    ItemDropTable drops(1);
    BlockerTable blockers;
    StageBlockerTable stageBlockers;
    QuestTable quests;
    ShopTable shop;
    ClickCountSaleTable sale;
    StageShopTable stageShop;
    ITableLoader* loaders[] = {&languages, &texts,  &levels,        &briefings, &initCells, &tutorials, &rewards,
                               &drops,     &blockers, &stageBlockers, &quests,  &shop,      &sale,      &stageShop};
    for (ITableLoader* loader : loaders) {
        // The loaders share one reader, so each must start from the front, wherever the one before
        // it or the row loop in the caller stopped.
        cr.Front();
        loader->LoadFromCsvReader(cr, "Fuzz");
    }
    const std::string& key = cr.Cell(0);
    texts.GetText(1, key);
    texts.GetText(languages.Count(), key);
    levels.GetStageLevelData(cr.Count());
    for (const StageTutorials& t : tutorials.TutorialList())
        t.GetRequireItemList();
    for (const ItemDropData& d : drops.ItemDropList()) {
        // The id was just read from the list, so the lookup is used without a null check.
        ItemDropData* live = drops.GetItemDropData(d.ItemDropId());
        live->GetItem(true);
        live->GetItem(false);
    }
    for (const QuestTypeGroup& g : quests.QuestGroupList())
        g.GetClearQuestList(CsvReader::ToInt32(key));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LogWrapper::Instance().SetExtLogFunc([](const std::string&) {});
    StringToIdManager::Instance().Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are split under each separator option with a fresh reader, so no state passes
    // from one pass to the next.
    for (CSO cso : {CSO::CSO_Default, CSO::CSO_Tab, CSO::CSO_Comma}) {
        CsvReader cr;
        cr.ReadFromText(text, cso);
        for (int r = 0; r < cr.Count(); ++r, cr.Next()) {
            // Runs past both ends on purpose: with 3 columns i goes from -1 to 4, so -1, 3 and 4
            // name no column.
            for (int i = -1; i <= cr.ColumnCount() + 1; ++i) {
                Convert(cr.Cell(i));
                cr.Cell(cr.GetColumnName(i));
            }
            cr.LineNumber();
        }
        // Printing into a string runs the output code without filling the terminal.
        std::ostringstream sink;
        cr.PrintAll(sink);
        LoadAll(cr);
    }
    return 0;
}
