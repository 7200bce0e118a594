/*
 * Loads the game's tables one after another from text resources. Each goes through the same path:
 * the text is fetched, split by a CsvReader and handed to the table's own loader. A failure is
 * logged and ends only that table's load, so the ones after it are still tried.
 */
#include "tables/TableManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "tables/StringToIdManager.h"
#include "util/TextFormat.h"

void TableManager::LoadingTables() {
    using CSO = CsvReader::ColumnSeparatorOption;
    // Has to come before the tables, because loaders such as the one for StageShopTbl convert
    // words to ids while they read their rows.
    StringToIdManager::Instance().Init();
    // TextManager sizes its lists and picks its columns from this table; with no languages loaded,
    // it would store the keys without any texts.
    LoadFromTextAsset(languageTbl_, "LanguageTbl", CSO::CSO_Default);
    LoadFromTextAsset(textManager_, "TextTbl", CSO::CSO_Tab);  // texts may hold commas
    LoadFromTextAsset(itemDropTbl_, "ItemDropTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageClearRewardTbl_, "RewardTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageLevelTbl_, "LevelTbl", CSO::CSO_Default);
    LoadFromTextAsset(briefingTbl_, "BriefingTbl", CSO::CSO_Default);
    LoadFromTextAsset(blockerTbl_, "BlockerTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageBlockerTbl_, "StageBlockerTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageInitCellTypeTbl_, "StageInitCellTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageTutorialTbl_, "StageTutorialTbl", CSO::CSO_Default);
    LoadFromTextAsset(shopTbl_, "ShopTbl", CSO::CSO_Default);
    LoadFromTextAsset(clickCountSaleTbl_, "ClickCountSaleTbl", CSO::CSO_Default);
    LoadFromTextAsset(stageShopTbl_, "StageShopTbl", CSO::CSO_Default);
    LoadFromTextAsset(questTbl_, "QuestTbl", CSO::CSO_Default);
}

void TableManager::LoadFromTextAsset(ITableLoader& tblLoader, std::string_view filename,
                                     CsvReader::ColumnSeparatorOption cso) {
    const std::optional<std::string> text = engine::Resources::LoadText(filename);
    if (!text)
        return;  // a table the game does not ship stays empty
    // A new reader for each resource, so no rows or columns carry over from the previous table.
    CsvReader cr;
    if (!cr.ReadFromText(*text, cso)) {
        engine::Debug::LogError(TextFormat::Format("Resources.Load() could not read the text filename:{0}", filename));
        return;
    }
    // A table without rows also ends in the error branch when its loader returns false for a count
    // of 0, as the stage tables do.
    if (tblLoader.LoadFromCsvReader(cr, filename))
        engine::Debug::Log(TextFormat::Format("CsvReader.ReadFromText() filename:{0}", filename));
    else
        engine::Debug::LogError(TextFormat::Format("LoadFromCsvReader(..., {0}", filename));
}
