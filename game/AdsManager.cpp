#include "game/AdsManager.h"

#include <utility>

AdsManager::AdsManager() : sdk_(std::make_unique<AdsSdk>()) {}
AdsManager::~AdsManager() = default;

void AdsManager::UseSdk(std::unique_ptr<AdsSdk> sdk) {
    sdk_ = sdk ? std::move(sdk) : std::make_unique<AdsSdk>();
}

void AdsManager::Init(bool removeAds) {
    removeAds_ = removeAds;
    CreateRewardVideo();
}

void AdsManager::CreateFullScreenPopup(std::function<void()> onClosed) { onGameOverClosed_ = std::move(onClosed); }

bool AdsManager::ShowGameOver() {
    if (removeAds_)
        return false;
    return sdk_->ShowInterstitial([this] {
        if (onGameOverClosed_)
            onGameOverClosed_();
    });
}

void AdsManager::CreateAdsBanner() {
    if (!removeAds_)
        sdk_->ShowBanner();
}

void AdsManager::DestroyBanner() { sdk_->HideBanner(); }

void AdsManager::CreateRewardVideo() { sdk_->LoadRewardVideo(); }

void AdsManager::RemoveAds() {
    removeAds_ = true;
    sdk_->HideBanner();
}
