/*
 * Turns the game's state into a dictionary of JSON texts and back, and moves it between the local
 * preference store and a whole-save cloud transfer. Saving builds savedUserDataDic_ from the game;
 * loading fills it first and then applies profile, stage records, items and quest. While
 * requestData_ is up, a full local save or a new transfer is refused, and a running transfer waits
 * until completeData_ is set from outside. Single values can also be mirrored to a key/value cloud
 * store, whose changes come back through a subscription.
 */
#include "game/LoadSave.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <type_traits>
#include <variant>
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
    // A leading zero is refused unless the number is 0 itself: "stagelist0" is group 0, while
    // "stagelist07" and a bare "stagelist" are no groups.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    std::int64_t n = 0;
    // from_chars stops at the first character that does not belong to the number, so the check on
    // end refuses "stagelist1x"; a number too large for 64 bits is reported in ec.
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

// The result points into the dictionary and is valid only until that entry or the dictionary
// changes. Null stands alike for no dictionary, no such key and a value that is not a text.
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

namespace {

// Why a stored value cannot be the save's text of this shape; none when it can.
std::optional<std::string> Unreadable(const engine::PrefValue& value, LoadSave::Shape shape) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!text)
        return std::holds_alternative<int>(value) ? "a number, not a text" : "a fraction, not a text";
    if (text->empty())
        return "empty";
    // A plain text passes with any content that is not empty.
    if (shape == LoadSave::Shape::Text)
        return std::nullopt;
    // Parsed only to test it: the dictionary keeps the text, and the loaders parse it again when
    // they apply it.
    const std::optional<LoadSave::Json> json = SaveJson::Parse(*text);
    if (!json)
        return "not JSON";
    if (shape == LoadSave::Shape::Object && !json->is_object())
        return "not a JSON object";
    if (shape == LoadSave::Shape::Array && !json->is_array())
        return "not a JSON array";
    return std::nullopt;
}

// A first run finds none of the progress; an item list alone is a tester's starting kit.
bool IsFirstRun(const std::map<std::string, engine::PrefValue>& stored) {
    // Settings or an item list alone still count as a first run, while a single "stagelist3" makes
    // it a later one.
    for (const auto& [key, value] : stored)
        if (key == KeyString::LS::SavedDate || key == KeyString::LS::Player || key == KeyString::LS::Quest ||
            LoadSave::StageGroupOf(key))
            return false;
    return true;
}

std::string SideKeyStamp() {
    const engine::DateTime t = engine::Calendar::UtcNow();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

}  // namespace

bool LoadSave::TakeLocalText(const std::map<std::string, engine::PrefValue>& stored, const std::string& key,
                             Shape shape, bool hold) {
    const auto it = stored.find(key);
    if (it == stored.end())
        return false;
    if (const std::optional<std::string> why = Unreadable(it->second, shape)) {
        // The value is kept with its own type, so that the copy set aside can be stored as the
        // same type.
        damaged_.push_back({key, *why, it->second});
        return false;
    }
    // Holding needs a present dictionary: LoadFromLocalFile creates it first and
    // LoadStageFromLocalFile returns early without one.
    if (hold)
        (*savedUserDataDic_)[key] = std::get<std::string>(it->second);
    return true;
}

void LoadSave::SetAsideDamaged() {
    if (damaged_.empty())
        return;
    // Beside the key, under a name no loader reads, before anything can write over the key.
    const std::string stamp = SideKeyStamp();
    std::string parts;
    for (const Damaged& d : damaged_) {
        std::string side = d.key + ".damaged-" + stamp;
        // Looks for a free name so that an earlier copy is not overwritten: if the stamped name is
        // taken, the next tries end in "-2", then "-3".
        for (int n = 2; engine::PlayerPrefs::HasKey(side); ++n)
            side = d.key + ".damaged-" + stamp + "-" + std::to_string(n);
        std::visit(
            [&side](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    engine::PlayerPrefs::SetInt(side, v);
                else if constexpr (std::is_same_v<T, float>)
                    engine::PlayerPrefs::SetFloat(side, v);
                else
                    engine::PlayerPrefs::SetString(side, v);
            },
            d.value);
        parts += (parts.empty() ? "" : ", ") + ("\"" + d.key + "\" (" + d.why + ") kept as \"" + side + "\"");
    }
    // Flushed before the notice is finished, because its wording depends on whether the copies
    // were saved.
    const bool kept = engine::PlayerPrefs::Save();
    damageNotice_ = "the saved progress has unreadable parts: " + parts +
                    (kept ? "; those start afresh, the rest is kept" : "; those start afresh (the copies could not be saved), the rest is kept");
    LogWrapper::Instance().Logging(LogType::LT_Error, "LoadSave.LoadFromLocalFile() " + damageNotice_);
}

void LoadSave::LoadFromLocalFile() {
    // Both are emptied so that the notice speaks of this load alone.
    damaged_.clear();
    damageNotice_.clear();
    // One snapshot serves the whole load, so the copies written aside during it are not taken for
    // stored keys.
    const std::map<std::string, engine::PrefValue> stored = engine::PlayerPrefs::All();
    if (IsFirstRun(stored)) {
        // A first run: the new player starts with the two skills, so flags work from stage 1. An
        // item list put in place beforehand (a tester's profile) is taken instead.
        savedUserDataDic_ = Json::object();
        if (TakeLocalText(stored, std::string(KeyString::LS::ItemList), Shape::Array, true))
            LoadItems();
        else if (GameManager* gm = GameManager::Instance())
            gm->GrantStarterItems();
        SetAsideDamaged();
        SaveToLocalFile();
        return;
    }
    // One unreadable key costs only its own part of the progress: it is kept aside, its part starts
    // from the defaults and every other part loads.
    requestData_ = true;
    savedUserDataDic_ = Json::object();
    // Checked but not held: the load uses only whether a date is there, and SaveGameData writes a
    // new one.
    const bool dated = TakeLocalText(stored, std::string(KeyString::LS::SavedDate), Shape::Text, false);
    const bool player = TakeLocalText(stored, std::string(KeyString::LS::Player), Shape::Object, true);
    LoadStageFromLocalFile(stored);
    TakeLocalText(stored, std::string(KeyString::LS::ItemList), Shape::Array, true);
    TakeLocalText(stored, std::string(KeyString::LS::Quest), Shape::Object, true);
    SetAsideDamaged();
    // LoadGameData gives up when no profile is held, so without one the other parts are applied
    // here one by one.
    if (player) {
        LoadGameData();
    } else {
        LoadStageRecords();
        LoadItems();
        LoadQuest();
    }
    // While the flag was up SaveToLocalFile returned at once, so nothing it is asked for during
    // loading could write a half-loaded state. It must come down before the save below, which
    // would otherwise be refused too.
    requestData_ = false;
    // Without a date or a profile the store is written whole again, from what could be read.
    if (!dated || !player)
        SaveToLocalFile();
}

void LoadSave::LoadStageFromLocalFile() { LoadStageFromLocalFile(engine::PlayerPrefs::All()); }

void LoadSave::LoadStageFromLocalFile(const std::map<std::string, engine::PrefValue>& stored) {
    if (!savedUserDataDic_)
        return;
    // A "player" that does not say its level leaves the level held now.
    GameManager* gm = GameManager::Instance();
    int level = gm ? gm->Player().Level() : 1;
    // The level is read from the held text because the profile itself has not been applied yet at
    // this point of the load.
    if (const std::string* player = HeldText(savedUserDataDic_, KeyString::LS::Player))
        if (std::optional<Json> dic = SaveJson::Parse(*player); dic && dic->is_object())
            SaveJson::TakeInt(*dic, KeyString::LS::Level, level, "LoadSave.LoadStageFromLocalFile()");
    const std::int64_t lastGroup = LastGroupOfLevel(level);
    // Groups 0 … level/10, found among the stored keys so that a wild level costs nothing; the
    // map's key order is not the group order.
    std::vector<std::int64_t> groups;
    for (const auto& [key, value] : stored)
        if (const std::optional<std::int64_t> n = StageGroupOf(key); n && *n <= lastGroup)
            groups.push_back(*n);
    // As texts "stagelist10" comes before "stagelist2"; sorted as numbers, group 2 is first. The
    // dictionary keeps insertion order, so it then holds the groups in number order.
    std::sort(groups.begin(), groups.end());
    for (std::int64_t n : groups)
        TakeLocalText(stored, StageListKey(n), Shape::Array, true);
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
    // Must come before LoadStageRecords, which asks the profile for its level to decide how many
    // groups to apply.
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
    // The pointers refer to texts inside savedUserDataDic_, so the dictionary must stay unchanged
    // until the last group is applied.
    std::vector<std::pair<std::int64_t, const std::string*>> groups;
    // The limit is tested again here because the dictionary can also come from SetUserData, which
    // keeps every text member whatever its group.
    for (const auto& [key, value] : savedUserDataDic_->items()) {
        const std::optional<std::int64_t> n = StageGroupOf(key);
        if (n && *n <= lastGroup && value.is_string())
            groups.emplace_back(*n, value.get_ptr<const std::string*>());
    }
    // A downloaded dictionary can hold its groups in any order, so they are sorted by number
    // before they are applied.
    std::sort(groups.begin(), groups.end());
    for (const auto& [n, text] : groups) {
        const std::optional<Json> list = SaveJson::ParseArray(*text, StageListKey(n));
        gm->LoadStageUnit(list ? &*list : nullptr);
    }
}

void LoadSave::LoadItems() {
    GameManager* gm = GameManager::Instance();
    // Without a held text the game's items stay as they are; a text that does not parse as an
    // array is passed on as null instead. LoadQuest follows the same pattern.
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
    // Raised for the whole save, so that a second call made from within it returns at once.
    requestData_ = true;
    SaveGameData();
    // Every value is a text here, since SaveGameData has just rebuilt the dictionary. Keys are
    // only set, never removed: a stored key that the dictionary lacks keeps its old value.
    for (const auto& [key, value] : savedUserDataDic_->items())
        engine::PlayerPrefs::SetString(key, value.get<std::string>());
    if (!engine::PlayerPrefs::Save())
        LogWrapper::Instance().Logging(LogType::LT_Error, "LoadSave.SaveToLocalFile() the store refused the save");
    requestData_ = false;
}

void LoadSave::SaveGameData() {
    // Starting from an empty object drops whatever was loaded or downloaded before, so that no old
    // group is carried into the new save.
    savedUserDataDic_ = Json::object();
    Json& dic = *savedUserDataDic_;
    dic[KeyString::LS::SavedDate] = UtcNowText();
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // Each part becomes a JSON text of its own, so the dictionary is an object of texts. HeldText
    // and SetUserData rely on that form and pass over anything else.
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
        // Stages count from 1. Stage 0 would otherwise land in group 0, because -1 / 10 is 0 in
        // integer division.
        if (r.stage_ < 1)
            continue;
        // Ten stages to a group: stage 10 gives 9 / 10 = 0 and stage 11 gives 10 / 10 = 1.
        const std::int64_t n = (std::int64_t{r.stage_} - 1) / 10;
        // Level 25 gives last group 2, which reaches to stage 30; a record of stage 31 belongs to
        // group 3 and is left out.
        if (n > lastGroup)
            continue;
        // A new entry starts as JSON null, and push_back turns it into an array.
        groups[n].push_back(GameManager::StageRecordToJson(r));
    }
    for (const auto& [n, list] : groups)
        (*savedUserDataDic_)[StageListKey(n)] = SaveJson::Dump(list);
}

LoadSave::Json LoadSave::PlayerItemListToList() const {
    // Made an array explicitly, so that a player without items is saved as "[]" and not as "null",
    // which the next load would count as damaged.
    Json list = Json::array();
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return list;
    for (const ItemData& item : gm->PlayerItemList()) {
        Json entry = Json::object();
        // Saved as a number, so giving the enum's values other numbers would change what existing
        // saves mean.
        entry[KeyString::LS::ItemID] = static_cast<int>(item.itemId_);
        entry[KeyString::LS::ItemCount] = item.count_;
        list.push_back(std::move(entry));
    }
    return list;
}

void LoadSave::SavePartDataToLocalFile(std::string_view key, const Json& dicOrList) {
    // Writes at once, whatever requestData_ says, and leaves the held dictionary as it was.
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
    // Drops an earlier listener first, so that a second call does not have each change applied
    // twice.
    Unsubscribe();
    // The listener captures this object, so it must be removed before the object ends; OnDestroy
    // and the destructor both see to it.
    cloudSubscription_ = cloud->ValueChangedEvent().Subscribe([this](const std::string& key) { OnICloudValueChanged(key); });
    subscribedCloud_ = cloud;
}

void LoadSave::Unsubscribe() {
    // When the cloud service is already gone the weak reference yields null and only the handles
    // here are reset. A repeated call finds nothing left to remove.
    if (CloudSync* cloud = subscribedCloud_.Get(); cloud && cloudSubscription_)
        cloud->ValueChangedEvent().Unsubscribe(*cloudSubscription_);
    cloudSubscription_.reset();
    subscribedCloud_.Reset();
}

void LoadSave::OnDestroy() { Unsubscribe(); }

// A key with none of the four prefixes, such as "accum.accoumdata", changes nothing.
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
    // Cleared before the routine starts, or the answer to an earlier transfer would end this wait
    // at its first look.
    completeData_ = false;
    // This only starts the wait. The downloaded text has to be given to SetUserData before
    // SetCompleteData(true), because the routine applies whatever is held once it sees the flag.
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
    // The result is one JSON object whose values are themselves JSON texts, the form that
    // SetUserData reads back.
    return SaveJson::Dump(*savedUserDataDic_);
}

void LoadSave::SetUserData(std::string_view jsonData) {
    // Emptied before parsing, so that after a download that is no JSON object LoadGameData returns
    // false instead of applying older data.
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
    // The routines are stopped first, so neither completion handler is called. With requestData_
    // down, SaveToLocalFile is accepted again.
    StopAllRoutines();
    requestData_ = false;
    completeData_ = false;
    loadCompleteHandler_ = nullptr;
    saveCompleteHandler_ = nullptr;
}

engine::Routine LoadSave::WaitCloudSave() {
    // Waits one step before the first look, so even an immediate answer is noticed half a second
    // later. The loop ends when completeData_ is set or the routine is stopped.
    do
        co_await engine::WaitForSeconds(kCloudWaitStep);
    while (!completeData_);
    // A copy is called, so the handler may replace or clear the stored one while it runs.
    // requestData_ is still up then, so a transfer started from inside the handler is refused.
    if (CloudCompleteHandler handler = saveCompleteHandler_)
        handler();
    requestData_ = false;
    completeData_ = false;
}

engine::Routine LoadSave::WaitCloudLoad() {
    do
        co_await engine::WaitForSeconds(kCloudWaitStep);
    while (!completeData_);
    // False when no dictionary or no "player" text is held; the handler below is called all the
    // same, but nothing is saved.
    const bool result = LoadGameData();
    GameManager* gm = GameManager::Instance();
    // The loaded profile may carry the removal of ads, which the ads manager has to be told of
    // separately.
    if (result && gm && gm->Player().RemoveAds())
        if (AdsManager* ads = gm->AdsMng())
            ads->RemoveAds();
    if (CloudCompleteHandler handler = loadCompleteHandler_)
        handler();
    requestData_ = false;
    completeData_ = false;
    // Writes the downloaded progress to the local store. It has to follow the lowering of
    // requestData_, since SaveToLocalFile does nothing while that is up.
    if (result)
        SaveToLocalFile();
}
