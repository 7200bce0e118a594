// The player's profile: level reached, gold, the ads-off flag and the rating/rewarded-video state.
// Each setter saves "player" at once and mirrors its own key to the key/value cloud store.
#pragma once
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Calendar.h"
#include "game/RatingManager.h"
#include "game/RewardVideoAdsManager.h"

class PlayerInfo {
public:
    PlayerInfo();
    // Copies carry the values; their nested managers save through the copy, not the original.
    PlayerInfo(const PlayerInfo& other);
    PlayerInfo& operator=(const PlayerInfo& other);

    int Level() const { return level_; }
    // Ignored unless 1 <= level <= the last stage of the level table.
    void SetLevel(int level);
    int Gold() const { return gold_; }
    // Adds (or with a negative g takes) gold without bound; returns the new amount.
    int AddGold(int g);
    bool RemoveAds() const { return removeAds_; }
    // Only ever turns the flag on.
    void SetRemoveAds(bool rmAds);
    bool Rating() const { return ratingManager_.IsRating(); }
    int RefuseCount() const { return ratingManager_.RefuseCount(); }
    int AccumAdsCount() const { return rewardAdsManager_.AccumAdsCount(); }
    // The refill start in the packed 64-bit form; 0 = no refill running.
    std::int64_t AdsRegenTime() const { return rewardAdsManager_.StartAdsRegenTime().ToBinary(); }
    void SetAdsRegenTime(std::int64_t packed);
    engine::DateTime GetAdsRegenStartTime() const { return rewardAdsManager_.StartAdsRegenTime().ToDateTime(); }
    RatingManager& RatingMng() { return ratingManager_; }
    RewardVideoAdsManager& RewardAdsMng() { return rewardAdsManager_; }

    void ShowRewardAds() { rewardAdsManager_.ShowVideoAds(); }
    bool IsVideoAdsTime() { return rewardAdsManager_.IsVideoAdsTime(); }
    // Agrees to rate unless already agreed.
    void TryRating();
    void Refused() { ratingManager_.Refused(); }

    // Back to a fresh profile; saves nothing.
    void Clear();

    // The "player" object, members in the save's order.
    nlohmann::ordered_json ToDictionary() const;
    // Takes each present member of the right type; a null or non-object `dic` does nothing.
    void FromDictionary(const nlohmann::ordered_json* dic);
    // Takes one changed profile key from the cloud store, then saves "player".
    void ReadFromICloudData(std::string_view key);
    // Writes "player" alone and flushes the store.
    void SaveToLocalFile() const;

private:
    void BindManagers();

    int level_ = 1;
    int gold_ = 0;
    bool removeAds_ = false;  // once on, never off again
    RatingManager ratingManager_;
    RewardVideoAdsManager rewardAdsManager_;
};
