// Owns the fourteen data tables and loads them once at start-up, in a fixed order. Read-only once
// loaded, so one loaded set can serve several games at once (on several threads).
#pragma once
#include <string_view>

#include "tables/BlockerTable.h"
#include "tables/BriefingTable.h"
#include "tables/ClickCountSaleTable.h"
#include "tables/CsvReader.h"
#include "tables/ItemDropTable.h"
#include "tables/LanguageTable.h"
#include "tables/QuestTable.h"
#include "tables/ShopTable.h"
#include "tables/StageBlockerTable.h"
#include "tables/StageClearRewardTable.h"
#include "tables/StageInitCellTypeTable.h"
#include "tables/StageLevelTable.h"
#include "tables/StageShopTable.h"
#include "tables/StageTutorialTable.h"
#include "tables/TextManager.h"

class TableManager {
public:
    TableManager() = default;
    TableManager(const TableManager&) = delete;  // the text table refers to the language table
    TableManager& operator=(const TableManager&) = delete;

    // The word dictionaries, then every table; languages first, as the texts are shaped by them.
    void LoadingTables();
    // Loads one text resource into `tblLoader`. A missing resource is silent and leaves it empty.
    static void LoadFromTextAsset(ITableLoader& tblLoader, std::string_view filename,
                                  CsvReader::ColumnSeparatorOption cso);

    const LanguageTable& LanguageTbl() const { return languageTbl_; }
    const TextManager& TextMng() const { return textManager_; }
    const StageLevelTable& StageLevelTbl() const { return stageLevelTbl_; }
    const BriefingTable& BriefingTbl() const { return briefingTbl_; }
    const StageInitCellTypeTable& StageInitCellTypeTbl() const { return stageInitCellTypeTbl_; }
    const StageTutorialTable& StageTutorialTbl() const { return stageTutorialTbl_; }
    const StageClearRewardTable& StageClearRewardTbl() const { return stageClearRewardTbl_; }
    // The drop records as loaded; a game draws from its own copy (their counters change in play).
    const ItemDropTable& ItemDropTbl() const { return itemDropTbl_; }
    const BlockerTable& BlockerTbl() const { return blockerTbl_; }
    const StageBlockerTable& StageBlockerTbl() const { return stageBlockerTbl_; }
    const QuestTable& QuestTbl() const { return questTbl_; }
    const ShopTable& ShopTbl() const { return shopTbl_; }
    const ClickCountSaleTable& ClickCountSaleTbl() const { return clickCountSaleTbl_; }
    const StageShopTable& StageShopTbl() const { return stageShopTbl_; }

private:
    LanguageTable languageTbl_;
    TextManager textManager_{languageTbl_};
    StageLevelTable stageLevelTbl_;
    BriefingTable briefingTbl_;
    StageInitCellTypeTable stageInitCellTypeTbl_;
    StageTutorialTable stageTutorialTbl_;
    StageClearRewardTable stageClearRewardTbl_;
    ItemDropTable itemDropTbl_{0};  // never draws, so loading takes no seed from the game's sequence
    BlockerTable blockerTbl_;
    StageBlockerTable stageBlockerTbl_;
    QuestTable questTbl_;
    ShopTable shopTbl_;
    ClickCountSaleTable clickCountSaleTbl_;
    StageShopTable stageShopTbl_;
};
