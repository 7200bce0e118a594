/*
 * Keeps the player's values and moves them between memory, the local save and the key/value cloud
 * store. SetLevel, AddGold and SetRemoveAds change the field first, then mirror its key and write
 * the whole "player" object, so both places receive the value now in memory. Loading goes the
 * other way: FromDictionary takes a whole object, ReadFromICloudData a single key, and both hold
 * numbers to the same ranges. The rating and reward managers are parts of the profile and point
 * back to it, which is why construction and copying end in BindManagers.
 */
#include "game/PlayerInfo.h"

#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/KeyString.h"
#include "game/LoadSave.h"
#include "game/SaveJson.h"
#include "services/api/CloudSync.h"
#include "util/LogWrapper.h"
#include "util/UtilityFunctions.h"

PlayerInfo::PlayerInfo() { BindManagers(); }

PlayerInfo::PlayerInfo(const PlayerInfo& other)
    : level_(other.level_),
      gold_(other.gold_),
      removeAds_(other.removeAds_),
      ratingManager_(other.ratingManager_),
      rewardAdsManager_(other.rewardAdsManager_) {
    // Whatever owner the copied managers brought along, they must now point to this object.
    BindManagers();
}

// Copies field by field and saves nothing. A field added to the class has to be added here and in
// the copy constructor, or copies lose it.
PlayerInfo& PlayerInfo::operator=(const PlayerInfo& other) {
    level_ = other.level_;
    gold_ = other.gold_;
    removeAds_ = other.removeAds_;
    ratingManager_ = other.ratingManager_;
    rewardAdsManager_ = other.rewardAdsManager_;
    BindManagers();
    return *this;
}

void PlayerInfo::BindManagers() {
    ratingManager_.owner_ = this;
    rewardAdsManager_.owner_ = this;
}

void PlayerInfo::SetLevel(int level) {
    GameManager* gm = GameManager::Instance();
    // A refused level changes and saves nothing. The upper bound is the level table alone, so a
    // level below the current one is accepted: after 12, a call with 5 stores 5.
    if (level < 1 || !gm || level > gm->LastStageNumber())
        return;
    level_ = level;
    LoadSave::SaveToICloud(KeyString::IC::PL::Level, std::int64_t{level_});
    SaveToLocalFile();
}

// A negative g takes gold away: 50 with -20 leaves 30. The cloud, the file and the caller all get
// the clamped result, not the raw sum.
int PlayerInfo::AddGold(int g) {
    gold_ = UtilityFunctions::AddClamped(gold_, g);
    LoadSave::SaveToICloud(KeyString::IC::PL::Gold, std::int64_t{gold_});
    SaveToLocalFile();
    return gold_;
}

void PlayerInfo::SetRemoveAds(bool rmAds) {
    // False leaves the flag as it is, yet the current value is still mirrored and saved.
    if (rmAds)
        removeAds_ = true;
    LoadSave::SaveToICloud(KeyString::IC::PL::RemoveAds, removeAds_);
    SaveToLocalFile();
}

// Changes memory only; the new time reaches the file with the next SaveToLocalFile.
void PlayerInfo::SetAdsRegenTime(std::int64_t packed) {
    rewardAdsManager_.startAdsRegenTime_ = PackedDateTime::FromBinary(packed);
}

void PlayerInfo::TryRating() {
    if (!ratingManager_.rating_)
        ratingManager_.Rating();
}

void PlayerInfo::Clear() {
    level_ = 1;
    gold_ = 0;
    removeAds_ = false;
    ratingManager_.rating_ = false;
    ratingManager_.refuseCount_ = 0;
    // A fresh profile starts with the full count of ads, not with none, and so with no refill
    // running.
    rewardAdsManager_.accumulateAdsCount_ = rewardAdsManager_.adsCountMax_;
    rewardAdsManager_.startAdsRegenTime_ = {};
}

nlohmann::ordered_json PlayerInfo::ToDictionary() const {
    nlohmann::ordered_json dic = nlohmann::ordered_json::object();
    dic[KeyString::LS::Level] = level_;
    dic[KeyString::LS::Gold] = gold_;
    dic[KeyString::LS::RemoveAds] = removeAds_;
    dic[KeyString::LS::Rating] = ratingManager_.rating_;
    dic[KeyString::LS::RefuseCount] = ratingManager_.refuseCount_;
    dic[KeyString::LS::AdsCount] = rewardAdsManager_.accumulateAdsCount_;
    // Stored as the packed integer, which is 0 while no refill runs; FromDictionary unpacks it the
    // same way.
    dic[KeyString::LS::AdsRegenTime] = rewardAdsManager_.startAdsRegenTime_.ToBinary();
    return dic;
}

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// The stages of the level table once it is loaded; a stored level past them is no stage at all.
int HighestLevel() {
    // Until the table is loaded the bound is the largest int, so a stored level is not cut down to
    // a table that is still empty.
    const GameManager* gm = GameManager::Instance();
    return gm && gm->LastStageNumber() >= 1 ? gm->LastStageNumber() : kIntMax;
}

}  // namespace

// Values are read over the current ones, so a member missing from the object keeps what the
// profile held before. Call Clear first where old values must not shine through.
void PlayerInfo::FromDictionary(const nlohmann::ordered_json* dic) {
    if (!dic || !dic->is_object())
        return;
    constexpr std::string_view where = "PlayerInfo.FromDictionary()";
    using LS = KeyString::LS;
    SaveJson::WarnUnknown(*dic, {LS::Level, LS::Gold, LS::RemoveAds, LS::Rating, LS::RefuseCount, LS::AdsCount,
                                 LS::AdsRegenTime},
                          where);
    SaveJson::TakeInt(*dic, KeyString::LS::Level, level_, where, 1, HighestLevel());
    SaveJson::TakeInt(*dic, KeyString::LS::Gold, gold_, where, 0, kIntMax);
    // Read into a local first, so a stored false cannot switch off a flag that is already on.
    bool removeAds = false;
    if (SaveJson::TakeBool(*dic, KeyString::LS::RemoveAds, removeAds, where) && removeAds)
        removeAds_ = true;
    SaveJson::TakeBool(*dic, KeyString::LS::Rating, ratingManager_.rating_, where);
    SaveJson::TakeInt(*dic, KeyString::LS::RefuseCount, ratingManager_.refuseCount_, where, 0, kIntMax);
    SaveJson::TakeInt(*dic, KeyString::LS::AdsCount, rewardAdsManager_.accumulateAdsCount_, where, 0,
                      rewardAdsManager_.adsCountMax_);
    std::int64_t regen = 0;
    if (SaveJson::TakeInt64(*dic, KeyString::LS::AdsRegenTime, regen, where))
        rewardAdsManager_.startAdsRegenTime_ = PackedDateTime::FromBinary(regen);
}

// The key picks one field, and a key that matches none changes nothing. Nothing is mirrored from
// here, so a value that came from the cloud is not sent straight back by this method.
void PlayerInfo::ReadFromICloudData(std::string_view key) {
    using PL = KeyString::IC::PL;
    if (auto* cloud = larkspur::fennel::api::CloudSync::Instance()) {
        const std::string k(key);
        constexpr std::string_view where = "PlayerInfo.ReadFromICloudData()";
        // Cloud numbers are held to the same limits as those of the file: gold from 0, the level
        // from 1 to the last stage, the ads count up to its maximum.
        if (key == PL::Gold)
            gold_ = SaveJson::Clamp(cloud->GetLong(k), 0, kIntMax, where, key);
        else if (key == PL::Level)
            level_ = SaveJson::Clamp(cloud->GetLong(k), 1, HighestLevel(), where, key);
        else if (key == PL::RefuseCount)
            ratingManager_.refuseCount_ = SaveJson::Clamp(cloud->GetLong(k), 0, kIntMax, where, key);
        else if (key == PL::AdsCount)
            rewardAdsManager_.accumulateAdsCount_ =
                SaveJson::Clamp(cloud->GetLong(k), 0, rewardAdsManager_.adsCountMax_, where, key);
        else if (key == PL::RemoveAds) {
            // As in FromDictionary, the cloud can turn the flag on but not off.
            if (cloud->GetBool(k))
                removeAds_ = true;
        } else if (key == PL::Rating)
            ratingManager_.rating_ = cloud->GetBool(k);
        else if (key == PL::AdsRegenTime)
            rewardAdsManager_.startAdsRegenTime_ = PackedDateTime::FromBinary(cloud->GetLong(k));
    }
    // Runs in every case, even without a cloud store or with an unknown key; the file then gets
    // the values already held.
    SaveToLocalFile();
}

// Writes the complete object even when one field changed, so the stored members always come from
// the same moment.
void PlayerInfo::SaveToLocalFile() const {
    LoadSave::SavePartDataToLocalFile(KeyString::LS::Player, ToDictionary());
}
