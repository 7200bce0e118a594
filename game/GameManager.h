// The one application-wide controller: survives every scene and owns the tables, the player's
// profile, records and items, the settings, the remote configuration and the scene changes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "board/ConstDefine.h"
#include "game/PlayerInfo.h"
#include "game/StageResultInfo.h"
#include "game/StageSimpleInfo.h"
#include "services/FirebaseConfig.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"
#include "tables/TableManager.h"
#include "util/SingletonComponent.h"

class AdsManager;
class LoadSave;

enum class SceneState : int { SS_Entry = 0, SS_StageMap = 1, SS_GameStage = 2, SS_Result = 3, SS_Exit = 4 };
std::string_view Name(SceneState s);

enum class BuyType : int { Buy_Gold = 0 };

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr std::string_view singletonObjectName = "Game Manager";

    // The device settings, stored apart from the save data.
    struct Settings {
        int defaultLanguage_ = 1;
        int language_ = 0;  // text-table language code; 0 = not chosen yet
        bool soundFx_ = true;
        bool music_ = true;
        std::int64_t savedTime_ = 0;  // packed date of the last cloud save; 0 = never
        bool iCloudSave_ = true;
    };

    static const _ConstDefine& ConstDefine();
    // The logger's external sink: the line goes to the engine's debug log at information level.
    static void WriteLog(const std::string& msg);

    Settings settings;

    // Scenes.
    SceneState CurrentScene() const { return currentScene_; }
    SceneState PrevScene() const { return prevScene_; }
    void ChangeScene(SceneState curScene, SceneState nextScene);
    void GoNextScene() { ChangeScene(SceneState::SS_Entry, SceneState::SS_StageMap); }

    // Stage choice and records.
    int SelectedStage();  // the player's level until a stage is chosen
    void SetSelectedStage(int stage) { selectedStage_ = stage; }
    const std::optional<StageResultInfo>& CurPlayerRec() const { return curPlayerRec_; }
    void SetCurPlayerRec(std::optional<StageResultInfo> rec) { curPlayerRec_ = std::move(rec); }
    int StageTryCount() const { return stageTryCount_; }
    void SetStageTryCount(int n) { stageTryCount_ = n; }
    bool DisplayStageBrief() const { return displayStageBrief_; }
    void SetDisplayStageBrief(bool on) { displayStageBrief_ = on; }
    const StageSimpleInfo* GetStageResult(int stageNum) const;
    bool AddStageResult(const StageResultInfo& cur);
    const std::vector<StageSimpleInfo>& PlayerRecordList() const { return playerRecordList_; }
    std::vector<StageSimpleInfo>& PlayerRecordList() { return playerRecordList_; }
    const std::deque<ItemData>& PlayerItemList() const { return playerItemList_; }
    std::deque<ItemData>& PlayerItemList() { return playerItemList_; }

    // Save data (the local store and the cloud).
    void SaveStageUnit(int level);
    void SavePlayerAndItems();

    // Table access.
    TableManager& Tables() { return tableManager_; }
    const StageLevelData* GetStageLevelData(int level);  // 0 = the player's level
    static const StageLevelData& GetTestStageLevelData();
    int LastStageNumber() const { return tableManager_.StageLevelTbl().LastLevel(); }
    const StageClearRewardData* GetStageRewardData(int rewardId) const;
    ItemDropTable& ItemDropTbl() { return tableManager_.ItemDropTbl(); }
    const BlockerData* GetBlockerData(int id) const;
    const StageBlockerData* GetStageBlockerData(int level) const;
    const QuestTable& QuestTbl() const { return tableManager_.QuestTbl(); }
    const BriefingData* GetBriefingData(int stage) const;
    const StageInitCells* GetStageInitCells(int stage) const;
    const StageTutorials* GetStageTutorials(int stage) const;
    const ShopTable& Shop() const { return tableManager_.ShopTbl(); }
    const ClickCountSaleTable& ClickCountSale() const { return tableManager_.ClickCountSaleTbl(); }
    const StageShopTable& StageShop() const { return tableManager_.StageShopTbl(); }
    const LanguageTable& LanguageTbl() const { return tableManager_.LanguageTbl(); }
    const TextManager& TextMng() const { return tableManager_.TextMng(); }

    // Goods and money.
    ItemData* AddItemCount(ItemID id, int count);
    bool BuyGoodsInShop(int goodsId);
    bool BuyGoodsWithGold(const ShopData& sd);
    bool AddGoods(GoodsType gt, int idValue, int count);
    bool DecMoney(BuyType bt, int price);

    PlayerInfo& Player() { return player_; }
    FirebaseConfig& FirebaseCfg() { return firebaseConfig_; }
    // The controllers that the start scene attaches beside the manager (null until then).
    AdsManager* AdsMng();
    LoadSave* LoadSaveCtl();

protected:
    void OnAwake() override;
    void Start() override;

private:
    SceneState currentScene_ = SceneState::SS_Entry;
    SceneState prevScene_ = SceneState::SS_Entry;
    PlayerInfo player_;
    std::optional<StageResultInfo> curPlayerRec_;
    std::vector<StageSimpleInfo> playerRecordList_;  // at most one record per stage
    std::deque<ItemData> playerItemList_;  // a deque: the stage holds pointers to its entries
    int selectedStage_ = -1;
    int stageTryCount_ = 0;
    bool displayStageBrief_ = false;
    TableManager tableManager_;
    FirebaseConfig firebaseConfig_;
};
