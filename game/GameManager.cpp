/*
 * Holds the player's running state and ties it to the tables, the save, the cloud, the adverts and
 * the scenes. Start() reads tables, save and settings in that order, then starts the routines that
 * hand over advert events and open the map. Purchases, stage results and cloud answers change the
 * lists held here, and the changed part is then stored through LoadSave, which sits on the same
 * object. Data from the cloud is first taken into these lists and then stored from them, so memory
 * and local save agree. Shutting down writes the whole save once.
 */
#include "game/GameManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Waits.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/TextLanguage.h"
#include "game/AdsManager.h"
#include "game/IGoodsReceiver.h"
#include "game/KeyString.h"
#include "game/LoadSave.h"
#include "game/SaveJson.h"
#include "game/SaveTransaction.h"
#include "services/api/CloudSync.h"
#include "services/api/GameCenter.h"
#include "services/extensions/AudioManager.h"
#include "services/util/Localization.h"
#include "util/LogWrapper.h"
#include "util/UtilityFunctions.h"
#include "util/TextFormat.h"

using larkspur::fennel::api::CloudSync;
using larkspur::fennel::api::GameCenter;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kCloudSaveFileName = "saveddata";
// How often the main loop hands over callbacks raised on other threads (seconds, unscaled).
constexpr double kThreadCallbackWait = 0.1;

}  // namespace

std::string_view Name(SceneState s) {
    switch (s) {
    case SceneState::SS_Entry: return "SS_Entry";
    case SceneState::SS_StageMap: return "SS_StageMap";
    case SceneState::SS_GameStage: return "SS_GameStage";
    case SceneState::SS_Result: return "SS_Result";
    case SceneState::SS_Exit: return "SS_Exit";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a bad number.
    // Without a default case, compilers can warn when a new state has no name here.
    return "SS_Unknown";
}

const _ConstDefine& GameManager::ConstDefine() {
    static const _ConstDefine constDefine;
    return constDefine;
}

void GameManager::WriteLog(const std::string& msg) { engine::Debug::Log(msg); }

void GameManager::OnAwake() {
    // WriteLog is static, so the logger keeps no pointer to this object and can still be used
    // after the manager is gone.
    LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog);
    // The saved-game service answers by name on this object.
    OnMessage("OnGameCenterLoad", [this](const engine::MessageArg& a) { OnGameCenterLoad(a.Text()); });
    // LoadFromCloud() and SaveToCloud() give the service this object's name, and the answers come
    // back under these two message names, so neither name can change on one side alone.
    OnMessage("OnGameCenterSave", [this](const engine::MessageArg& a) { OnGameCenterSave(a.Text()); });
}

void GameManager::Start() {
    // Tables come first because LoadSettingsFromLocalFile() asks the language table for the
    // system's language when none was chosen.
    TakeTables();
    firebaseConfig_.Init();
    if (LoadSave* ls = LoadSaveCtl()) {
        ls->Init();
        ls->LoadFromLocalFile();
        ls->InitICloudStorage();
    }
    LoadSettingsFromLocalFile();
    // Set only after both save and settings were read, because SaveOnShutDown() writes both.
    startUpLoaded_ = true;
    firebaseConfig_.ReadFromFirebase();
    // Both callbacks must exist before CheckAdsCallbacks() starts, as its loop ends when either is
    // null, and before the adverts are set up, as the Raise methods drop an event that has no
    // callback to take it.
    tcbVideoAdsClosed_ = std::make_unique<ThreadCallback<AdsEventArgs>>(
        [this](const void* sender, const AdsEventArgs& args) { OnVideoAdsClosed(sender, args); });
    tcbVideoAdsReward_ = std::make_unique<ThreadCallback<AdsEventArgs>>(
        [this](const void* sender, const AdsEventArgs& args) { OnVideoAdsReward(sender, args); });
    StartRoutine(CheckAdsCallbacks());
    // Has to follow the loading of the save, which is where the player's ads-off flag comes from.
    if (AdsManager* ads = AdsMng())
        ads->Init(player_.RemoveAds());
    StartRoutine(ShowLoadingText());
}

void GameManager::TakeTables() {
    const std::any& shared = engine::Engine::Current()->def().gameData;
    // The pointer form of any_cast gives null, not an exception, when gameData is empty or holds
    // another type. That case and a null shared pointer both lead to this manager loading its own
    // tables.
    if (const auto* loaded = std::any_cast<std::shared_ptr<const TableManager>>(&shared); loaded && *loaded) {
        tableManager_ = *loaded;
    } else {
        auto tables = std::make_shared<TableManager>();
        tables->LoadingTables();
        tableManager_ = std::move(tables);
    }
    // The tables are held as const and may be shared with other engines, so this manager works on
    // its own copy of the drop records.
    itemDropTbl_.CopyRecordsOf(tableManager_->ItemDropTbl());
}

void GameManager::SetLanguage(int code) {
    settings.language_ = code;
    // Stays empty when the table has no such code, and the renderer then uses the font list's own
    // order. If a code appears twice, the later row wins.
    std::string name;
    for (const LanguageData& l : tableManager_->LanguageTbl().LanguageList())
        if (l.code_ == code)
            name = l.enumString_;
    // The services' own texts (the quit window's "More games") follow too; they would otherwise
    // stay in the device's language.
    if (const engine::SystemLanguage lang = engine::Application::LanguageFromName(name);
        lang != engine::SystemLanguage::Unknown)
        larkspur::fennel::util::Localization::Instance().Load(lang, false);
    // name is moved from here, so this must stay after LanguageFromName() has read it.
    engine::Engine::Current()->Service<engine::TextLanguage>().name = std::move(name);
}

engine::Routine GameManager::CheckAdsCallbacks() {
    while (tcbVideoAdsClosed_ && tcbVideoAdsReward_) {
        tcbVideoAdsClosed_->Check();
        tcbVideoAdsReward_->Check();
        // Waits in real time, so a reward is still handed over while game time is paused. An event
        // can wait about a tenth of a second before it is seen.
        co_await engine::WaitForSecondsRealtime(kThreadCallbackWait);
    }
}

engine::Routine GameManager::ShowLoadingText() {
    // If the scene has already changed when this second is over, ChangeScene() finds that SS_Entry
    // is not current, logs it and leaves the scene alone.
    co_await engine::WaitForSeconds(1.0);
    ChangeScene(SceneState::SS_Entry, SceneState::SS_StageMap);
}

void GameManager::OnApplicationQuit() { SaveOnShutDown(); }
void GameManager::OnDestroy() { SaveOnShutDown(); }

void GameManager::SaveOnShutDown() {
    // A manager that never read the save (a duplicate, or one ended before its start) would write
    // the defaults over it.
    if (shutDownSaved_ || !startUpLoaded_)
        return;
    // Quitting and destruction both lead here, and the flag lets only the first of them write. It
    // is set before the saving starts, so a nested call returns at once too.
    shutDownSaved_ = true;
    if (LoadSave* ls = LoadSaveCtl()) {
        // A cloud answer can no longer arrive; the save must not wait for it.
        ls->AbandonTransfer();
        ls->SaveToLocalFile();
    }
    SaveSettingsToLocalFile();
}

// Looked up on each call and null when the object has no such component, which is why callers test
// the result.
LoadSave* GameManager::LoadSaveCtl() { return gameObject().GetComponent<LoadSave>(); }

AdsManager* GameManager::AdsMng() { return gameObject().GetComponent<AdsManager>(); }

void GameManager::ChangeScene(SceneState curScene, SceneState nextScene) {
    // The caller states which scene it believes it is leaving, which stops a repeated request.
    // After a change from SS_StageMap to SS_GameStage, a second identical call no longer matches
    // currentScene_ and loads nothing.
    if (curScene != currentScene_) {
        LogWrapper::Instance().Logf(LogType::LT_Error,
                                    "ChangeScene() different current Scene currentScene_:{0}, argument curScene:{1}",
                                    Name(currentScene_), Name(curScene));
        return;
    }
    if (nextScene == SceneState::SS_Entry)
        return;
    if (AdsManager* ads = AdsMng()) {
        // The banner lives only on the map. Destroying comes before creating, so going from the
        // map to the map replaces the banner instead of making a second one.
        if (curScene == SceneState::SS_StageMap)
            ads->DestroyBanner();
        if (nextScene == SceneState::SS_StageMap)
            ads->CreateAdsBanner();
    }
    prevScene_ = currentScene_;
    currentScene_ = nextScene;
    // The enumerator's value is used as the scene's index, so the order of SceneState and the
    // order of the scene list have to match.
    engine::SceneManager::LoadScene(static_cast<int>(nextScene));
}

int GameManager::SelectedStage() {
    // -1 means that no stage was chosen. The player's level is then stored as the choice, so a
    // later rise in level does not by itself move the selection.
    if (selectedStage_ == -1)
        selectedStage_ = player_.Level();
    return selectedStage_;
}

const StageSimpleInfo* GameManager::GetStageResult(int stageNum) const {
    auto it = std::find_if(playerRecordList_.begin(), playerRecordList_.end(),
                           [stageNum](const StageSimpleInfo& r) { return r.stage_ == stageNum; });
    // Points into the record list, so it must not be kept across AddStageResult() or a load, which
    // can move or remove records.
    return it == playerRecordList_.end() ? nullptr : &*it;
}

bool GameManager::AddStageResult(const StageResultInfo& cur) {
    auto it = std::find_if(playerRecordList_.begin(), playerRecordList_.end(),
                           [&](const StageSimpleInfo& r) { return r.stage_ == cur.stage_; });
    if (it != playerRecordList_.end()) {
        // An equal score is refused too: with 500 held, 500 returns false and 501 replaces the
        // record. Stars are not compared, they come with the score.
        if (it->score_ >= cur.score_)
            return false;
        playerRecordList_.erase(it);
    }
    playerRecordList_.push_back(StageSimpleInfo{cur.stage_, cur.starCount_, cur.score_});
    // Must follow the push, because SaveStageUnit() builds what it stores from the list.
    SaveStageUnit(cur.stage_);
    return true;
}

const StageLevelData* GameManager::GetStageLevelData(int level) {
    // Level 0 stands for the player's current level.
    if (level == 0)
        level = player_.Level();
    return tableManager_->StageLevelTbl().GetStageLevelData(level);
}

const StageLevelData& GameManager::GetTestStageLevelData() {
    static const StageLevelData test = [] {
        StageLevelData d;
        d.level = 1;
        d.x = 5;
        d.y = 5;
        d.click = 25;
        d.gem = 2;
        d.star1p = 10;
        d.star2p = 20;
        d.star3p = 30;
        return d;
    }();
    return test;
}

const StageClearRewardData* GameManager::GetStageRewardData(int rewardId) const {
    return tableManager_->StageClearRewardTbl().GetStageRewardData(rewardId);
}
const BlockerData* GameManager::GetBlockerData(int id) const { return tableManager_->BlockerTbl().GetBlocker(id); }
const StageBlockerData* GameManager::GetStageBlockerData(int level) const {
    return tableManager_->StageBlockerTbl().GetStageBlockData(level);
}
const BriefingData* GameManager::GetBriefingData(int stage) const {
    return tableManager_->BriefingTbl().GetBriefingData(stage);
}
const StageInitCells* GameManager::GetStageInitCells(int stage) const {
    return tableManager_->StageInitCellTypeTbl().GetInitCells(stage);
}
const StageTutorials* GameManager::GetStageTutorials(int stage) const {
    return tableManager_->StageTutorialTbl().GetTutorials(stage);
}

// Adds to the held entry or makes a new one. A negative count takes units from a held entry but
// never creates one, so null means that nothing changed. The returned pointer goes into the list
// and may dangle after the next new entry is added.
ItemData* GameManager::AddItemCount(ItemID id, int count) {
    if (id == ItemID::Item_ID_None)
        return nullptr;
    for (ItemData& item : playerItemList_)
        if (item.itemId_ == id) {
            item.count_ += count;
            return &item;
        }
    if (count <= 0)
        return nullptr;
    playerItemList_.push_back(ItemData{id, count});
    return &playerItemList_.back();
}

bool GameManager::BuyGoodsInShop(int goodsId) {
    const ShopData* sd = tableManager_->ShopTbl().GetShopDataByGoodsID(goodsId);
    // An unknown id and goods priced in another money are both refused before anything is charged.
    if (!sd || sd->moneyId != MoneyID::Money_ID_Gold)
        return false;
    return BuyGoodsWithGold(*sd);
}

bool GameManager::BuyGoodsWithGold(const ShopData& sd) {
    // Never the price without the goods: goods that cannot be granted here are not sold.
    if (!CanGrantGoods(sd.type, sd.idValue)) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "BuyGoodsWithGold() goods {0} cannot be granted here",
                                    sd.goodsId);
        return false;
    }
    SaveTransaction together;  // the price and the goods are kept together or not at all
    // Too little gold ends the purchase here, before any goods were given.
    if (!DecMoney(BuyType::Buy_Gold, sd.price))
        return false;
    // Asks in the same order as CanGrantGoods(): a receiver that can take the goods gets them,
    // otherwise they go to the player's own gold and items. If the two methods differed, something
    // could be paid for that neither side takes.
    if (goodsReceiver_ && goodsReceiver_->CanReceiveGoods(sd.type, sd.idValue))
        goodsReceiver_->ReceiveGoods(sd.type, sd.idValue, sd.count);
    else
        AddGoods(sd.type, sd.idValue, sd.count);
    return true;
}

bool GameManager::CanGrantGoods(GoodsType gt, int idValue) const {
    if (goodsReceiver_ && goodsReceiver_->CanReceiveGoods(gt, idValue))
        return true;
    switch (gt) {
    case GoodsType::GT_Item:
        // Both bounds are excluded, since Item_ID_None and Item_ID_Max only mark the ends of the
        // range.
        return idValue > static_cast<int>(ItemID::Item_ID_None) && idValue < static_cast<int>(ItemID::Item_ID_Max);
    case GoodsType::GT_Money: return true;
    default: return false;
    }
}

bool GameManager::AddGoods(GoodsType gt, int idValue, int count) {
    switch (gt) {
    case GoodsType::GT_Item:
        AddItemCount(static_cast<ItemID>(idValue), count);
        SaveItemList();
        return true;
    case GoodsType::GT_Money:
        if (idValue == static_cast<int>(MoneyID::Money_ID_Gold))
            player_.AddGold(count);
        return true;
    default:
        return false;
    }
}

bool GameManager::DecMoney(BuyType bt, int price) {
    // Having exactly the price is enough: 100 gold pays for a price of 100 and leaves 0. A refusal
    // changes nothing.
    if (bt != BuyType::Buy_Gold || player_.Gold() < price)
        return false;
    player_.AddGold(-price);
    return true;
}

Json GameManager::StageRecordToJson(const StageSimpleInfo& r) {
    // The ordered JSON type writes the keys in the order they are added here, so the stored text
    // keeps a fixed layout.
    Json rec = Json::object();
    rec[KeyString::LS::Stage] = r.stage_;
    rec[KeyString::LS::Score] = r.score_;
    rec[KeyString::LS::Stars] = static_cast<int>(r.starCount_);
    return rec;
}

namespace {

// The records of stages 10n+1 … 10n+10 in list order.
Json StageGroupList(const std::vector<StageSimpleInfo>& records, std::int64_t n) {
    // Group 2 covers stages 21 to 30. The bounds must agree with the division in SaveStageUnit(),
    // or a record would be stored under a group that does not list it.
    Json list = Json::array();
    for (const StageSimpleInfo& r : records)
        if (r.stage_ >= 10 * n + 1 && r.stage_ <= 10 * n + 10)
            list.push_back(GameManager::StageRecordToJson(r));
    return list;
}

// The JSON text the key/value cloud holds under key, parsed as an array or an object; none when the
// key is empty or the text has the wrong shape (that one logged).
enum class CloudShape { Array, Object };
std::optional<Json> CloudJson(const std::string& key, CloudShape shape) {
    // A missing cloud service is treated like an empty key: the caller gets none and leaves the
    // local data as it is.
    CloudSync* cloud = CloudSync::Instance();
    const std::string text = cloud ? cloud->GetString(key).value_or("") : std::string();
    if (text.empty())
        return std::nullopt;
    return shape == CloudShape::Array ? SaveJson::ParseArray(text, key) : SaveJson::ParseObject(text, key);
}

std::string StageGroupKey(int n) { return std::string(KeyString::LS::StageList) + std::to_string(n); }

}  // namespace

void GameManager::SaveStageUnit(int level) {
    // Levels 1 to 10 give group 0 and 11 to 20 give group 1; without the -1, level 10 would land
    // in group 1.
    const int n = (level - 1) / 10;
    if (n < 0)
        return;
    // Ten stages share one key, so the whole group is written again even though a single record
    // changed. An empty group is not written and so cannot wipe what is already stored.
    const Json list = StageGroupList(playerRecordList_, n);
    if (list.empty())
        return;
    LoadSave::SavePartDataToLocalFile(StageGroupKey(n), list);
    LoadSave::SaveToICloud(std::string(KeyString::IC::StageList) + std::to_string(n), list);
}

// Merges the given records into the held list instead of replacing it, so it can be called once
// per group and again for later cloud changes. A null pointer or a value that is no array changes
// nothing.
void GameManager::LoadStageUnit(const Json* list) {
    if (!list || !list->is_array())
        return;
    constexpr std::string_view where = "GameManager.LoadStageUnit()";
    for (const Json& e : *list) {
        StageSimpleInfo rec;
        // The stage number is the one required field. A bad entry is skipped alone and the rest of
        // the list still loads.
        if (!e.is_object() || !SaveJson::TakeInt(e, KeyString::LS::Stage, rec.stage_, where, 1)) {
            LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} {1} is no stage record; skipped", where,
                                        SaveJson::Dump(e).substr(0, 60));
            continue;
        }
        // These results are not checked, so a record whose score or stars cannot be read still
        // counts as a record of its stage.
        SaveJson::TakeInt(e, KeyString::LS::Score, rec.score_, where, 0);
        SaveJson::TakeByte(e, KeyString::LS::Stars, rec.starCount_, where, 0, 3);
        auto held = std::find_if(playerRecordList_.begin(), playerRecordList_.end(),
                                 [&](const StageSimpleInfo& r) { return r.stage_ == rec.stage_; });
        // With 300 held, a given 250 or 300 changes nothing and 350 replaces the record. The same
        // rule settles duplicates within the given list.
        if (held == playerRecordList_.end())
            playerRecordList_.push_back(rec);
        else if (rec.score_ > held->score_)
            *held = rec;  // the whole record: the stars go with the score
    }
}

// Makes the held counts equal to the given list instead of adding to them, so loading the same
// list twice changes nothing more. With 5 of one item and 2 of another held, a list that has only
// 3 of the first leaves 3 and 0.
void GameManager::LoadItem(const Json* list) {
    if (!list || !list->is_array())
        return;
    // The given list on its own, as adding each entry to an empty list would make it.
    std::vector<ItemData> given;
    constexpr std::string_view where = "GameManager.LoadItem()";
    for (const Json& e : *list) {
        int id = 0;
        int count = 0;
        if (!e.is_object() || !SaveJson::TakeInt(e, KeyString::LS::ItemID, id, where) ||
            !SaveJson::TakeInt(e, KeyString::LS::ItemCount, count, where, 0)) {
            LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} {1} is no item entry; skipped", where,
                                        SaveJson::Dump(e).substr(0, 60));
            continue;
        }
        // Checked before the cast, so a number outside the enumeration never becomes an ItemID in
        // the list.
        if (id <= static_cast<int>(ItemID::Item_ID_None) || id >= static_cast<int>(ItemID::Item_ID_Max)) {
            LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} item id {1} is no item; skipped", where, id);
            continue;
        }
        const auto itemId = static_cast<ItemID>(id);
        // Entries for the same item are summed: 2 and 3 give 5. The clamped addition keeps huge
        // counts in a damaged save from overflowing, which would be undefined for signed integers.
        auto same = std::find_if(given.begin(), given.end(), [&](const ItemData& d) { return d.itemId_ == itemId; });
        // An entry used up to 0 units stays: its bar button still buys uses with gold.
        if (same != given.end())
            same->count_ = UtilityFunctions::AddClamped(same->count_, count);
        else
            given.push_back(ItemData{itemId, count});
    }
    // Held entries keep their place and get the given count, or 0 when the list lacks them; they
    // are not erased. Items not held before are then appended in the order given.
    for (ItemData& held : playerItemList_) {
        auto g = std::find_if(given.begin(), given.end(), [&](const ItemData& d) { return d.itemId_ == held.itemId_; });
        held.count_ = g == given.end() ? 0 : g->count_;
    }
    for (const ItemData& g : given)
        if (std::none_of(playerItemList_.begin(), playerItemList_.end(),
                         [&](const ItemData& d) { return d.itemId_ == g.itemId_; }))
            playerItemList_.push_back(g);
}

void GameManager::SavePlayerAndItems() {
    // Groups both writes, so stored gold and stored items cannot come from different moments.
    SaveTransaction together;
    player_.SaveToLocalFile();
    SaveItemList();
}

void GameManager::SaveItemList() {
    const Json items = LoadSaveCtl() ? LoadSaveCtl()->PlayerItemListToList() : Json::array();
    LoadSave::SavePartDataToLocalFile(KeyString::LS::ItemList, items);
    LoadSave::SaveToICloud(KeyString::IC::ItemList, items);
}

// Each call adds one more of both items to what is held, and nothing is stored here, so the caller
// decides when it runs and when it saves.
void GameManager::GrantStarterItems() {
    AddItemCount(ItemID::Item_ID_Check, 1);
    AddItemCount(ItemID::Item_ID_Explode, 1);
}

void GameManager::ReadStageListFromICloudData(const std::string& key) {
    const std::optional<Json> list = CloudJson(key, CloudShape::Array);
    if (!list)
        return;
    LoadStageUnit(&*list);
    // Stored from the merged records, so a better record held here is not lost to the cloud's.
    std::string localKey = key;
    // The local key is the cloud key without its prefix: "stage.stagelist0" becomes "stagelist0".
    // The key has to contain the prefix, because erase() throws when find() returns npos.
    localKey.erase(localKey.find(KeyString::IC::StagePrefix), KeyString::IC::StagePrefix.size());
    const std::optional<std::int64_t> n = LoadSave::StageGroupOf(localKey);
    if (!n) {
        LogWrapper::Instance().Logf(LogType::LT_Warning,
                                    "ReadStageListFromICloudData() \"{0}\" names no stage group; not stored", key);
        return;
    }
    // Takes only the group named by the key. A record of another group in the cloud's list is
    // merged in memory but is not stored under this key.
    const Json merged = StageGroupList(playerRecordList_, *n);
    if (!merged.empty())
        LoadSave::SavePartDataToLocalFile(localKey, merged);
}

void GameManager::ReadItemListFromICloudData(const std::string& key) {
    const std::optional<Json> list = CloudJson(key, CloudShape::Array);
    if (!list)
        return;
    // Unlike stage records, where the better score stays, the cloud's item counts replace the held
    // ones.
    LoadItem(&*list);
    if (LoadSave* ls = LoadSaveCtl())
        LoadSave::SavePartDataToLocalFile(KeyString::LS::ItemList, ls->PlayerItemListToList());
}

void GameManager::ReadQuestFromICloudData(const std::string& key) {
    const std::optional<Json> dic = CloudJson(key, CloudShape::Object);
    if (!dic)
        return;
    // The quests are stored as the manager holds them after reading, not as the raw cloud text.
    questMng_.FromDictionary(&*dic);
    LoadSave::SavePartDataToLocalFile(KeyString::LS::Quest, questMng_.ToDictionary());
}

void GameManager::LoadFromCloud(std::function<void()> loadCallback) {
    LoadSave* ls = LoadSaveCtl();
    // While RequestData() is true the call does nothing: the new callback is dropped without being
    // run, and the handler set earlier stays.
    if (!ls || ls->RequestData())
        return;
    // The handler is in place before the service is asked, so even an immediate answer finds it.
    ls->SetLoadCompleteHandler(std::move(loadCallback));
    if (ls->LoadFromCloud())
        GameCenter::Load(gameObject().name(), std::string(kCloudSaveFileName));
}

void GameManager::SaveToCloud(std::function<void()> saveCallback) {
    LoadSave* ls = LoadSaveCtl();
    if (!ls || ls->RequestData())
        return;
    ls->SetSaveCompleteHandler(std::move(saveCallback));
    const std::optional<std::string> text = ls->SaveToCloud();
    // With nothing to send, the service is not called, so no answer will come for this request.
    if (!text || text->empty())
        return;
    GameCenter::Save(gameObject().name(), std::string(kCloudSaveFileName), *text);
}

void GameManager::OnGameCenterLoad(const std::string& paramsJson) {
    LoadSave* ls = LoadSaveCtl();
    if (!ls)
        return;
    _ParamJSon params;
    const std::optional<Json> parsed = SaveJson::ParseObject(paramsJson, "OnGameCenterLoad() answer");
    // Both steps must succeed: an answer that is no JSON object and one without a "data" text are
    // handled alike.
    if (parsed && SaveJson::TakeString(*parsed, "data", params.data, "OnGameCenterLoad()")) {
        ls->SetUserData(params.data);
    } else {
        // Nothing usable came back: applying the dictionary held from an earlier load or save could
        // roll back what was earned since, so nothing is applied.
        LogWrapper::Instance().Logging(LogType::LT_Warning, "OnGameCenterLoad() no data in the answer");
        ls->DropUserData();
    }
    // Set for a failed answer as well, so the request still ends. It comes last, so the data is
    // already replaced or dropped when completion is signalled.
    ls->SetCompleteData(true);
}

void GameManager::OnGameCenterSave(const std::string& paramsJson) {
    (void)paramsJson;  // every answer counts as done
    if (LoadSave* ls = LoadSaveCtl())
        ls->SetCompleteData(true);
}

void GameManager::LoadSettingsFromLocalFile() {
    const std::string text = engine::PlayerPrefs::GetString(KeyString::GS::Settings);
    if (!text.empty()) {
        if (const std::optional<Json> dic = SaveJson::ParseObject(text, "\"settings\"")) {
            constexpr std::string_view where = "GameManager.LoadSettingsFromLocalFile()";
            SaveJson::TakeInt(*dic, KeyString::GS::Language, settings.language_, where);
            SaveJson::TakeBool(*dic, KeyString::GS::Sound, settings.soundFx_, where);
            SaveJson::TakeBool(*dic, KeyString::GS::Music, settings.music_, where);
            SaveJson::TakeInt64(*dic, KeyString::GS::SavedTime, settings.savedTime_, where);
            SaveJson::TakeBool(*dic, KeyString::GS::iCloudSave, settings.iCloudSave_, where);
        }
    }
    // 0 means that no language was chosen, so the system's is used. SetLanguage() writes the
    // result back to the settings, so once they are saved that language stays even if the device's
    // changes. These three calls also run without stored settings, so that the defaults take
    // effect.
    SetLanguage(settings.language_ != 0 ? settings.language_ : tableManager_->LanguageTbl().GetLanguageCodeOfSystem());
    SetSoundFx(settings.soundFx_);
    SetMusic(settings.music_);
}

// The service keeps the opposite flag, so MuteSound() == on means that the two disagree: with on
// true and the service muted, it is told to unmute. When they already agree, it is not called.
void GameManager::SetSoundFx(bool on) {
    settings.soundFx_ = on;
    engine::AudioMixer::SetFloat("EffectVolume", on ? 0.0f : -80.0f);
    // The services' own switch is kept the same, so no second mute can linger behind this one.
    if (auto* audio = engine::FindObjectOfType<larkspur::fennel::extensions::AudioManager>())
        if (audio->MuteSound() == on)
            audio->SetMuteSound(!on);
}

void GameManager::SetMusic(bool on) {
    settings.music_ = on;
    engine::AudioMixer::SetFloat("MusicVolume", on ? 0.0f : -80.0f);
    if (auto* audio = engine::FindObjectOfType<larkspur::fennel::extensions::AudioManager>())
        if (audio->MuteMusic() == on)
            audio->SetMuteMusic(!on);
}

// Writes the same fields that LoadSettingsFromLocalFile() reads, so a new setting needs a line in
// both.
void GameManager::SaveSettingsToLocalFile() {
    Json dic = Json::object();
    dic[KeyString::GS::Language] = settings.language_;
    dic[KeyString::GS::Sound] = settings.soundFx_;
    dic[KeyString::GS::Music] = settings.music_;
    dic[KeyString::GS::SavedTime] = settings.savedTime_;
    dic[KeyString::GS::iCloudSave] = settings.iCloudSave_;
    LoadSave::SavePartDataToLocalFile(KeyString::GS::Settings, dic);
}

// May run on the SDK's thread, so it only hands the event to the callback; the gold is added
// later, when CheckAdsCallbacks() calls Check() on the main loop. Before Start() has made the
// callback, the event is dropped.
void GameManager::RaiseVideoAdsReward() {
    if (tcbVideoAdsReward_)
        tcbVideoAdsReward_->Handle(this, AdsEventArgs{});
}

void GameManager::RaiseVideoAdsClosed() {
    if (tcbVideoAdsClosed_)
        tcbVideoAdsClosed_->Handle(this, AdsEventArgs{});
}

void GameManager::OnVideoAdsReward(const void* sender, const AdsEventArgs& args) {
    (void)sender;
    (void)args;
    // The amount is read when the reward is paid, so a value fetched after the video was loaded
    // still applies.
    player_.AddGold(firebaseConfig_.RewardAdAmount);
}

void GameManager::OnVideoAdsClosed(const void* sender, const AdsEventArgs& args) {
    (void)sender;
    (void)args;
    // Gets the next video loading as soon as one closes. CreateRewardVideo() does nothing if one
    // is already loaded, so a repeated closing event is harmless.
    if (AdsManager* ads = AdsMng())
        ads->CreateRewardVideo();
}
