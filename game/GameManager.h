// The one application-wide controller: survives every scene and owns the tables, the player's
// profile, records and items, the settings, the remote configuration and the scene changes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/ConstDefine.h"
#include "game/PlayerInfo.h"
#include "game/QuestManager.h"
#include "game/StageResultInfo.h"
#include "game/StageSimpleInfo.h"
#include "services/FirebaseConfig.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"
#include "tables/TableManager.h"
#include "util/SingletonComponent.h"
#include "util/ThreadCallback.h"

class AdsManager;
class IGoodsReceiver;
class LoadSave;

enum class SceneState : int { SS_Entry = 0, SS_StageMap = 1, SS_GameStage = 2, SS_Result = 3, SS_Exit = 4 };
std::string_view Name(SceneState s);

enum class BuyType : int { Buy_Gold = 0 };

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr std::string_view singletonObjectName = "Game Manager";

    // The shape of the text the saved-game service answers with; only `data` is read.
    struct _ParamJSon {
        std::string filename;
        std::string timestamp;
        std::string data;
    };

    // What the advertising SDK passes with its rewarded-video events.
    struct AdsEventArgs {};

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
    // Writes the ten-stage group that holds `level` and mirrors it; a group without records is not written.
    void SaveStageUnit(int level);
    // Takes a stored or downloaded array of stage records: each stage keeps the better of the held and
    // the given record (the higher score, with its stars), so loading the same list twice changes
    // nothing and a stage never holds two records. Null or a non-array does nothing.
    void LoadStageUnit(const nlohmann::ordered_json* list);
    // Takes a stored or downloaded item array as the list of owned items: held entries take the
    // given counts (0 for items the list lacks; the entries stay, as the stage may point at them),
    // new items are appended. Null or a non-array does nothing.
    void LoadItem(const nlohmann::ordered_json* list);
    // "player" and "itemlist" in one store transaction, and their cloud copies.
    void SavePlayerAndItems();
    // "itemlist" alone, and its cloud copy.
    void SaveItemList();
    // What a new player owns: one check flag and one switch.
    void GrantStarterItems();
    void ReadStageListFromICloudData(const std::string& key);
    void ReadItemListFromICloudData(const std::string& key);
    void ReadQuestFromICloudData(const std::string& key);
    // Whole-save transfers; the callback runs once the service has answered. A transfer asked for
    // while another load, save or transfer runs is dropped and its callback never runs.
    void LoadFromCloud(std::function<void()> loadCallback);
    void SaveToCloud(std::function<void()> saveCallback);
    // The saved-game service's answers (also the named messages "OnGameCenterLoad"/"OnGameCenterSave").
    void OnGameCenterLoad(const std::string& paramsJson);
    void OnGameCenterSave(const std::string& paramsJson);
    static nlohmann::ordered_json StageRecordToJson(const StageSimpleInfo& r);

    // Settings.
    void LoadSettingsFromLocalFile();
    void SaveSettingsToLocalFile();
    // The one sound state: the map's switches and the options show and change these. The mixer
    // follows at once; the settings are written when the application ends.
    void SetSoundFx(bool on);
    void SetMusic(bool on);
    // The display language by its text-table code; the fonts follow at once.
    void SetLanguage(int code);

    // Rewarded-video hooks (registered by the ads controller). The Raise calls may come from any
    // thread; the On handlers run on the main loop soon after.
    void RaiseVideoAdsReward();
    void RaiseVideoAdsClosed();
    void OnVideoAdsReward(const void* sender, const AdsEventArgs& args);
    void OnVideoAdsClosed(const void* sender, const AdsEventArgs& args);

    // Table access. The tables are read-only once loaded: Start loads them, or takes the set
    // another game loaded when the engine's def holds one (EngineDef::gameData, a
    // std::shared_ptr<const TableManager>).
    const TableManager& Tables() const { return *tableManager_; }
    const std::shared_ptr<const TableManager>& SharedTables() const { return tableManager_; }
    const StageLevelData* GetStageLevelData(int level);  // 0 = the player's level
    static const StageLevelData& GetTestStageLevelData();
    int LastStageNumber() const { return tableManager_->StageLevelTbl().LastLevel(); }
    const StageClearRewardData* GetStageRewardData(int rewardId) const;
    ItemDropTable& ItemDropTbl() { return itemDropTbl_; }
    const BlockerData* GetBlockerData(int id) const;
    const StageBlockerData* GetStageBlockerData(int level) const;
    const QuestTable& QuestTbl() const { return tableManager_->QuestTbl(); }
    const BriefingData* GetBriefingData(int stage) const;
    const StageInitCells* GetStageInitCells(int stage) const;
    const StageTutorials* GetStageTutorials(int stage) const;
    const ShopTable& Shop() const { return tableManager_->ShopTbl(); }
    const ClickCountSaleTable& ClickCountSale() const { return tableManager_->ClickCountSaleTbl(); }
    const StageShopTable& StageShop() const { return tableManager_->StageShopTbl(); }
    const LanguageTable& LanguageTbl() const { return tableManager_->LanguageTbl(); }
    const TextManager& TextMng() const { return tableManager_->TextMng(); }

    // Goods and money.
    ItemData* AddItemCount(ItemID id, int count);
    // A purchase charges its price and grants its goods in one store transaction, or changes nothing.
    bool BuyGoodsInShop(int goodsId);
    bool BuyGoodsWithGold(const ShopData& sd);
    // Whether the goods could be granted here and now: click counts only inside a stage.
    bool CanGrantGoods(GoodsType gt, int idValue) const;
    // The stage's screen while it runs; null elsewhere.
    void SetGoodsReceiver(IGoodsReceiver* receiver) { goodsReceiver_ = receiver; }
    IGoodsReceiver* GoodsReceiver() const { return goodsReceiver_; }
    bool AddGoods(GoodsType gt, int idValue, int count);
    bool DecMoney(BuyType bt, int price);

    PlayerInfo& Player() { return player_; }
    const PlayerInfo& Player() const { return player_; }
    QuestManager& QuestMng() { return questMng_; }
    FirebaseConfig& FirebaseCfg() { return firebaseConfig_; }
    // The controllers that the start scene attaches beside the manager (null until then).
    AdsManager* AdsMng();
    LoadSave* LoadSaveCtl();

protected:
    void OnAwake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine ShowLoadingText();
    engine::Routine CheckAdsCallbacks();
    // The full local save then the settings, once, and only after the start-up has read them.
    void SaveOnShutDown();
    void TakeTables();

    SceneState currentScene_ = SceneState::SS_Entry;
    SceneState prevScene_ = SceneState::SS_Entry;
    PlayerInfo player_;
    std::optional<StageResultInfo> curPlayerRec_;
    std::vector<StageSimpleInfo> playerRecordList_;  // at most one record per stage
    std::deque<ItemData> playerItemList_;  // a deque: the stage holds pointers to its entries
    int selectedStage_ = -1;
    int stageTryCount_ = 0;
    bool displayStageBrief_ = false;
    std::shared_ptr<const TableManager> tableManager_ = std::make_shared<const TableManager>();  // empty until Start
    // This game's drop records: their counters and generator are its own. Made with the manager,
    // so that the generator takes its seed at the same place in the sequence whatever the tables.
    ItemDropTable itemDropTbl_;
    FirebaseConfig firebaseConfig_;
    QuestManager questMng_;
    std::unique_ptr<ThreadCallback<AdsEventArgs>> tcbVideoAdsClosed_;
    std::unique_ptr<ThreadCallback<AdsEventArgs>> tcbVideoAdsReward_;
    IGoodsReceiver* goodsReceiver_ = nullptr;
    bool startUpLoaded_ = false;  // the save and settings were read: writing them back keeps them
    bool shutDownSaved_ = false;
};
