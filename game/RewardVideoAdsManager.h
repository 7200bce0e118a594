// The rewarded-video ration kept in the profile: at most three, one spent per video, one back every
// ten minutes; the refill is worked out from the stored start time whenever availability is asked.
#pragma once
#include <cstdint>

#include "game/PackedDateTime.h"

class PlayerInfo;

class RewardVideoAdsManager {
public:
    // The length of one refill period.
    static constexpr std::int64_t RegenTime = 10 * PackedDateTime::TicksPerMinute;

    int AdsCountMax() const { return adsCountMax_; }
    int AccumAdsCount() const { return accumulateAdsCount_; }
    // The start of the running refill period; the zero date when none runs.
    const PackedDateTime& StartAdsRegenTime() const { return startAdsRegenTime_; }

    // Refill check with saving, then whether a video may be watched.
    bool IsVideoAdsTime();
    // Spends one video, then the refill check with saving.
    void ShowVideoAds();
    // Brings the count up to date; when something changed and `iCloud`, mirrors the count and the
    // start time and saves the profile.
    void CheckVideoRegenTime(bool iCloud);
    // Takes a stored count and packed start time, then the refill check without saving.
    void Init(int adsCount, std::int64_t dt);

private:
    friend class PlayerInfo;  // loads, clears and binds the owner

    void CheckVideoRegenTime(bool iCloud, bool changed);

    PlayerInfo* owner_ = nullptr;  // the profile that holds this manager and saves it
    int adsCountMax_ = 3;
    int accumulateAdsCount_ = 3;  // videos available
    PackedDateTime startAdsRegenTime_;  // local time; zero = no refill running
};
