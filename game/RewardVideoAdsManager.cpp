#include "game/RewardVideoAdsManager.h"

#include "game/KeyString.h"
#include "game/LoadSave.h"
#include "game/PlayerInfo.h"

bool RewardVideoAdsManager::IsVideoAdsTime() {
    CheckVideoRegenTime(true);
    return accumulateAdsCount_ > 0;
}

void RewardVideoAdsManager::ShowVideoAds() {
    --accumulateAdsCount_;
    // The spent video is a change of the count too: saved at once, so a restart cannot give it back.
    CheckVideoRegenTime(true, true);
}

void RewardVideoAdsManager::CheckVideoRegenTime(bool iCloud) { CheckVideoRegenTime(iCloud, false); }

void RewardVideoAdsManager::CheckVideoRegenTime(bool iCloud, bool changed) {
    if (accumulateAdsCount_ < 0) {
        accumulateAdsCount_ = 0;
        changed = true;
    }
    const PackedDateTime now = PackedDateTime::FromDateTime(engine::Calendar::Now(), DateKind::Local);
    if (accumulateAdsCount_ >= adsCountMax_) {
        startAdsRegenTime_ = {};
    } else if (startAdsRegenTime_.IsZero() || startAdsRegenTime_.Ticks() > now.Ticks()) {
        // A start after now means the clock was set back: the period starts again from now, or
        // the refill would wait for the clock to catch up.
        startAdsRegenTime_ = now;
        changed = true;
    } else {
        // The period's start moves on by whole periods, so a partly run one carries over.
        while (startAdsRegenTime_.Ticks() + RegenTime < now.Ticks()) {
            ++accumulateAdsCount_;
            startAdsRegenTime_ = startAdsRegenTime_.AddTicks(RegenTime);
            changed = true;
            if (accumulateAdsCount_ >= adsCountMax_) {
                startAdsRegenTime_ = {};
                break;
            }
        }
    }
    if (changed && iCloud) {
        LoadSave::SaveToICloud(KeyString::IC::PL::AdsCount, std::int64_t{accumulateAdsCount_});
        LoadSave::SaveToICloud(KeyString::IC::PL::AdsRegenTime, startAdsRegenTime_.ToBinary());
        if (owner_)
            owner_->SaveToLocalFile();
    }
}

void RewardVideoAdsManager::Init(int adsCount, std::int64_t dt) {
    accumulateAdsCount_ = adsCount;
    startAdsRegenTime_ = PackedDateTime::FromBinary(dt);
    CheckVideoRegenTime(false);
}
