/*
 * Forwards the game's advert requests to an SDK object that can be replaced, and remembers whether
 * a banner and an interstitial have been made there. Banner and interstitial calls do nothing once
 * ads are removed, while rewarded videos skip that check. Init() takes the unit ids before it asks
 * for the first video. Video events go to GameManager, and the closing of an interstitial goes to
 * the handler given last.
 */
#include "game/AdsManager.h"

#include <utility>

#include "game/GameManager.h"

AdsManager::AdsManager() : sdk_(std::make_unique<AdsSdk>()) {}
AdsManager::~AdsManager() = default;

void AdsManager::UseSdk(std::unique_ptr<AdsSdk> sdk) {
    // A null argument falls back to the base SDK, so sdk_ is never null and is used unchecked.
    sdk_ = sdk ? std::move(sdk) : std::make_unique<AdsSdk>();
    // The flags and event handlers belonged to the old SDK object, so both are set afresh for the
    // new one.
    bannerMade_ = false;
    popupMade_ = false;
    SubscribeVideoEvents();
}

void AdsManager::Init(bool removeAds) {
    IsRemovedAds = removeAds;
    if (GameManager* gm = GameManager::Instance()) {
        const FirebaseConfig& cfg = gm->FirebaseCfg();
        adsBannerId = cfg.Android_BasicBanner;
        adsFullScreenPopupId = cfg.Android_BasicCoverad;
        adsRewardMovieId = cfg.Android_Rewardad;
    }
    InitVideoAds();
}

void AdsManager::InitVideoAds() {
    SubscribeVideoEvents();
    CreateRewardVideo();
}

void AdsManager::SubscribeVideoEvents() {
    // The SDK may tell from another thread; the manager takes the calls on the main loop.
    sdk_->onRewardVideoClosed = [] {
        if (GameManager* gm = GameManager::Instance())
            gm->RaiseVideoAdsClosed();
    };
    sdk_->onRewardVideoRewarded = [] {
        if (GameManager* gm = GameManager::Instance())
            gm->RaiseVideoAdsReward();
    };
}

void AdsManager::RemoveAds() {
    IsRemovedAds = true;
    // Calls the SDK directly because DestroyBanner() returns early once IsRemovedAds is set.
    if (bannerMade_)
        sdk_->DestroyBanner();
    if (popupMade_)
        sdk_->DestroyInterstitial();
    bannerMade_ = false;
    popupMade_ = false;
}

void AdsManager::CreateAdsBanner() {
    if (IsRemovedAds)
        return;
    sdk_->CreateBanner(adsBannerId);
    bannerMade_ = true;
}

void AdsManager::DestroyBanner() {
    if (IsRemovedAds || !bannerMade_)
        return;
    sdk_->DestroyBanner();
    bannerMade_ = false;
}

void AdsManager::ShowBanner() {
    if (!IsRemovedAds && bannerMade_)
        sdk_->ShowBanner();
}

void AdsManager::HideBanner() {
    if (!IsRemovedAds && bannerMade_)
        sdk_->HideBanner();
}

void AdsManager::CreateFullScreenPopup(AdsEventHandler closedHandler) {
    if (IsRemovedAds)
        return;
    // Stored before the early return, so a loaded interstitial that is kept still reports to the
    // newest caller.
    onGameOverClosedHandler_ = std::move(closedHandler);
    if (popupMade_ && sdk_->IsInterstitialLoaded())
        return;
    if (popupMade_)
        sdk_->DestroyInterstitial();
    sdk_->onInterstitialClosed = [this] { GameOverPopupClosedHandler(); };
    sdk_->LoadInterstitial(adsFullScreenPopupId);
    popupMade_ = true;
}

bool AdsManager::ShowGameOver() {
    // False also tells the caller that no closing event will follow.
    if (IsRemovedAds || !popupMade_ || !sdk_->IsInterstitialLoaded())
        return false;
    sdk_->ShowInterstitial();
    return true;
}

void AdsManager::GameOverPopupClosedHandler() {
    if (onGameOverClosedHandler_)
        onGameOverClosedHandler_();
}

void AdsManager::CreateRewardVideo() {
    if (!sdk_->IsRewardVideoLoaded())
        sdk_->LoadRewardVideo(adsRewardMovieId);
}

bool AdsManager::IsRewardVideoLoad() const { return sdk_->IsRewardVideoLoaded(); }

bool AdsManager::ShowRewardVideo() {
    if (!sdk_->IsRewardVideoLoaded())
        return false;
    sdk_->ShowRewardVideo();
    return true;
}
