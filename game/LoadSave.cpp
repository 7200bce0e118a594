#include "game/LoadSave.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/core/Waits.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/KeyString.h"
#include "game/SaveJson.h"
#include "services/api/CloudSync.h"
#include "util/LogWrapper.h"

using larkspur::fennel::api::CloudSync;

std::optional<std::int64_t> LoadSave::StageGroupOf(std::string_view key) {
    if (!key.starts_with(KeyString::LS::StageList))
        return std::nullopt;
    const std::string_view digits = key.substr(KeyString::LS::StageList.size());
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 0)
        return std::nullopt;
    return n;
}

namespace {

std::string StageListKey(std::int64_t n) { return std::string(KeyString::LS::StageList) + std::to_string(n); }

// The highest group a profile of this level loads and saves (negative: none).
std::int64_t LastGroupOfLevel(int level) { return level / 10; }

std::string UtcNowText() {
    const engine::DateTime t = engine::Calendar::UtcNow();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

const std::string* HeldText(const std::optional<LoadSave::Json>& dic, std::string_view key) {
    if (!dic)
        return nullptr;
    auto it = dic->find(key);
    if (it == dic->end() || !it->is_string())
        return nullptr;
    return it->get_ptr<const std::string*>();
}

}  // namespace

LoadSave::~LoadSave() { Unsubscribe(); }

void LoadSave::Init() {
    savedUserDataDic_.reset();
    requestData_ = false;
    completeData_ = false;
    loadCompleteHandler_ = nullptr;
    saveCompleteHandler_ = nullptr;
}

void LoadSave::PutLocalText(std::string_view key) {
    std::string text = engine::PlayerPrefs::GetString(key);
    if (!text.empty())
        (*savedUserDataDic_)[key] = std::move(text);
}

void LoadSave::LoadFromLocalFile() {
    if (engine::PlayerPrefs::GetString(KeyString::LS::SavedDate).empty()) {
        // A first run: the new player starts with the two skills, so flags work from stage 1. An
        // item list put in place beforehand (a tester's profile) is taken instead.
        savedUserDataDic_ = Json::object();
        PutLocalText(KeyString::LS::ItemList);
        if (savedUserDataDic_->contains(KeyString::LS::ItemList))
            LoadItems();
        else if (GameManager* gm = GameManager::Instance())
            gm->GrantStarterItems();
        SaveToLocalFile();
        return;
    }
    requestData_ = true;
    savedUserDataDic_ = Json::object();
    std::string player = engine::PlayerPrefs::GetString(KeyString::LS::Player);
    if (player.empty()) {
        requestData_ = false;
        SaveToLocalFile();
        return;
    }
    (*savedUserDataDic_)[KeyString::LS::Player] = std::move(player);
    LoadStageFromLocalFile();
    PutLocalText(KeyString::LS::ItemList);
    PutLocalText(KeyString::LS::Quest);
    LoadGameData();
    requestData_ = false;
}

void LoadSave::LoadStageFromLocalFile() {
    if (!savedUserDataDic_)
        return;
    // A "player" that does not say its level leaves the level held now.
    GameManager* gm = GameManager::Instance();
    int level = gm ? gm->Player().Level() : 1;
    if (const std::string* player = HeldText(savedUserDataDic_, KeyString::LS::Player))
        if (std::optional<Json> dic = SaveJson::Parse(*player); dic && dic->is_object())
            SaveJson::TakeInt(*dic, KeyString::LS::Level, level, "LoadSave.LoadStageFromLocalFile()");
    const std::int64_t lastGroup = LastGroupOfLevel(level);
    // Groups 0 … level/10, found among the stored keys so that a wild level costs nothing.
    std::vector<std::pair<std::int64_t, std::string>> groups;
    for (const auto& [key, value] : engine::PlayerPrefs::All()) {
        const std::optional<std::int64_t> n = StageGroupOf(key);
        const std::string* text = std::get_if<std::string>(&value);
        if (n && *n <= lastGroup && text && !text->empty())
            groups.emplace_back(*n, *text);
    }
    std::sort(groups.begin(), groups.end());
    for (auto& [n, text] : groups)
        (*savedUserDataDic_)[StageListKey(n)] = std::move(text);
}

bool LoadSave::LoadGameData() {
    if (!savedUserDataDic_) {
        LogWrapper::Instance().Logging(LogType::LT_Warning, "LoadGameData() savedUserDataDic_ == null");
        return false;
    }
    const std::string* player = HeldText(savedUserDataDic_, KeyString::LS::Player);
    GameManager* gm = GameManager::Instance();
    if (!player || !gm)
        return false;
    const std::optional<Json> dic = SaveJson::ParseObject(*player, "\"player\"");
    gm->Player().FromDictionary(dic ? &*dic : nullptr);
    LoadStageRecords();
    LoadItems();
    LoadQuest();
    return true;
}

void LoadSave::LoadStageRecords() {
    GameManager* gm = GameManager::Instance();
    if (!savedUserDataDic_ || !gm)
        return;
    const std::int64_t lastGroup = LastGroupOfLevel(gm->Player().Level());
    std::vector<std::pair<std::int64_t, const std::string*>> groups;
    for (const auto& [key, value] : savedUserDataDic_->items()) {
        const std::optional<std::int64_t> n = StageGroupOf(key);
        if (n && *n <= lastGroup && value.is_string())
            groups.emplace_back(*n, value.get_ptr<const std::string*>());
    }
    std::sort(groups.begin(), groups.end());
    for (const auto& [n, text] : groups) {
        const std::optional<Json> list = SaveJson::ParseArray(*text, StageListKey(n));
        gm->LoadStageUnit(list ? &*list : nullptr);
    }
}

void LoadSave::LoadItems() {
    GameManager* gm = GameManager::Instance();
    const std::string* text = HeldText(savedUserDataDic_, KeyString::LS::ItemList);
    if (!text || !gm)
        return;
    const std::optional<Json> list = SaveJson::ParseArray(*text, "\"itemlist\"");
    gm->LoadItem(list ? &*list : nullptr);
}

void LoadSave::LoadQuest() {
    GameManager* gm = GameManager::Instance();
    const std::string* text = HeldText(savedUserDataDic_, KeyString::LS::Quest);
    if (!text || !gm)
        return;
    const std::optional<Json> dic = SaveJson::ParseObject(*text, "\"quest\"");
    gm->QuestMng().FromDictionary(dic ? &*dic : nullptr);
}

void LoadSave::SaveToLocalFile() {
    if (requestData_)
        return;
    requestData_ = true;
    SaveGameData();
    for (const auto& [key, value] : savedUserDataDic_->items())
        engine::PlayerPrefs::SetString(key, value.get<std::string>());
    if (!engine::PlayerPrefs::Save())
        LogWrapper::Instance().Logging(LogType::LT_Error, "LoadSave.SaveToLocalFile() the store refused the save");
    requestData_ = false;
}

void LoadSave::SaveGameData() {
    savedUserDataDic_ = Json::object();
    Json& dic = *savedUserDataDic_;
    dic[KeyString::LS::SavedDate] = UtcNowText();
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    dic[KeyString::LS::Player] = SaveJson::Dump(gm->Player().ToDictionary());
    dic[KeyString::LS::ItemList] = SaveJson::Dump(PlayerItemListToList());
    dic[KeyString::LS::Quest] = SaveJson::Dump(gm->QuestMng().ToDictionary());
    AddStageUnit();
}

void LoadSave::AddStageUnit() {
    GameManager* gm = GameManager::Instance();
    if (!savedUserDataDic_ || !gm)
        return;
    const std::int64_t lastGroup = LastGroupOfLevel(gm->Player().Level());
    // Only groups that hold a record are written, in group order, records in list order.
    std::map<std::int64_t, Json> groups;
    for (const StageSimpleInfo& r : gm->PlayerRecordList()) {
        if (r.stage_ < 1)
            continue;
        const std::int64_t n = (std::int64_t{r.stage_} - 1) / 10;
        if (n > lastGroup)
            continue;
        groups[n].push_back(GameManager::StageRecordToJson(r));
    }
    for (const auto& [n, list] : groups)
        (*savedUserDataDic_)[StageListKey(n)] = SaveJson::Dump(list);
}

LoadSave::Json LoadSave::PlayerItemListToList() const {
    Json list = Json::array();
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return list;
    for (const ItemData& item : gm->PlayerItemList()) {
        Json entry = Json::object();
        entry[KeyString::LS::ItemID] = static_cast<int>(item.itemId_);
        entry[KeyString::LS::ItemCount] = item.count_;
        list.push_back(std::move(entry));
    }
    return list;
}

void LoadSave::SavePartDataToLocalFile(std::string_view key, const Json& dicOrList) {
    engine::PlayerPrefs::SetString(key, SaveJson::Dump(dicOrList));
    if (!engine::PlayerPrefs::Save())
        LogWrapper::Instance().Logf(LogType::LT_Error, "LoadSave.SavePartDataToLocalFile() the store refused \"{0}\"",
                                    key);
}

namespace {

// The cloud mirror is written only while the cloud-save setting is on (and never while quitting).
CloudSync* MirrorTarget() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->settings.iCloudSave_ ? CloudSync::Instance() : nullptr;
}

}  // namespace

void LoadSave::SaveToICloud(std::string_view key, std::int64_t value) {
    if (CloudSync* cloud = MirrorTarget())
        cloud->SetLong(std::string(key), value);
}

void LoadSave::SaveToICloud(std::string_view key, double value) {
    if (CloudSync* cloud = MirrorTarget())
        cloud->SetDouble(std::string(key), value);
}

void LoadSave::SaveToICloud(std::string_view key, bool value) {
    if (CloudSync* cloud = MirrorTarget())
        cloud->SetBool(std::string(key), value);
}

void LoadSave::SaveToICloud(std::string_view key, std::string_view value) {
    if (CloudSync* cloud = MirrorTarget())
        cloud->SetString(std::string(key), std::string(value));
}

void LoadSave::SaveToICloud(std::string_view key, const Json& value) {
    if (CloudSync* cloud = MirrorTarget())
        cloud->SetString(std::string(key), SaveJson::Dump(value));
}

void LoadSave::InitICloudStorage() {
    CloudSync* cloud = CloudSync::Instance();
    if (!cloud)
        return;
    cloud->Initialize();
    Unsubscribe();
    cloudSubscription_ = cloud->ValueChangedEvent().Subscribe([this](const std::string& key) { OnICloudValueChanged(key); });
    subscribedCloud_ = cloud;
}

void LoadSave::Unsubscribe() {
    if (CloudSync* cloud = subscribedCloud_.Get(); cloud && cloudSubscription_)
        cloud->ValueChangedEvent().Unsubscribe(*cloudSubscription_);
    cloudSubscription_.reset();
    subscribedCloud_.Reset();
}

void LoadSave::OnDestroy() { Unsubscribe(); }

void LoadSave::OnICloudValueChanged(const std::string& key) {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // The first prefix the key contains decides.
    if (key.find(KeyString::IC::PlayerPrefix) != std::string::npos)
        gm->Player().ReadFromICloudData(key);
    else if (key.find(KeyString::IC::StagePrefix) != std::string::npos)
        gm->ReadStageListFromICloudData(key);
    else if (key.find(KeyString::IC::ItemPrefix) != std::string::npos)
        gm->ReadItemListFromICloudData(key);
    else if (key.find(KeyString::IC::QuestPrefix) != std::string::npos)
        gm->ReadQuestFromICloudData(key);
}

bool LoadSave::LoadFromCloud() {
    if (requestData_)
        return false;
    requestData_ = true;
    completeData_ = false;
    StartRoutine(WaitCloudLoad());
    return true;
}

std::optional<std::string> LoadSave::SaveToCloud() {
    if (requestData_)
        return std::nullopt;
    requestData_ = true;
    completeData_ = false;
    SaveGameData();
    StartRoutine(WaitCloudSave());
    return SaveJson::Dump(*savedUserDataDic_);
}

void LoadSave::SetUserData(std::string_view jsonData) {
    savedUserDataDic_.reset();
    std::optional<Json> parsed = SaveJson::ParseObject(jsonData, "The downloaded save");
    if (!parsed)
        return;
    // Every member is one key's JSON text; anything else is no part of a save.
    Json dic = Json::object();
    for (auto& [key, value] : parsed->items()) {
        if (value.is_string())
            dic[key] = std::move(value);
        else
            LogWrapper::Instance().Logf(LogType::LT_Warning, "LoadSave.SetUserData() \"{0}\" is not a text; skipped",
                                        key);
    }
    savedUserDataDic_ = std::move(dic);
}

void LoadSave::AbandonTransfer() {
    StopAllRoutines();
    requestData_ = false;
    completeData_ = false;
    loadCompleteHandler_ = nullptr;
    saveCompleteHandler_ = nullptr;
}

engine::Routine LoadSave::WaitCloudSave() {
    do
        co_await engine::WaitForSeconds(kCloudWaitStep);
    while (!completeData_);
    if (CloudCompleteHandler handler = saveCompleteHandler_)
        handler();
    requestData_ = false;
    completeData_ = false;
}

engine::Routine LoadSave::WaitCloudLoad() {
    do
        co_await engine::WaitForSeconds(kCloudWaitStep);
    while (!completeData_);
    const bool result = LoadGameData();
    GameManager* gm = GameManager::Instance();
    if (result && gm && gm->Player().RemoveAds())
        if (AdsManager* ads = gm->AdsMng())
            ads->RemoveAds();
    if (CloudCompleteHandler handler = loadCompleteHandler_)
        handler();
    requestData_ = false;
    completeData_ = false;
    if (result)
        SaveToLocalFile();
}
