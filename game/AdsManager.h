// The game's side of advertising: the banner on the map, the interstitial after some stages and the
// rewarded videos that pay gold. Ads off hides banner and interstitial, never the rewarded video.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/AdsSdk.h"

class AdsManager : public engine::Component {
public:
    using AdsEventHandler = std::function<void()>;

    static constexpr const char* kUnusedId = "unused";

    AdsManager();
    ~AdsManager() override;

    void UseSdk(std::unique_ptr<AdsSdk> sdk);
    AdsSdk& Sdk() { return *sdk_; }

    // Once at start-up: the ads-off flag and the ad unit ids of the remote configuration.
    void Init(bool removeAds);
    void InitVideoAds();
    void RemoveAds();
    bool IsRemoveAds() const { return IsRemovedAds; }

    void CreateAdsBanner();
    void DestroyBanner();
    void ShowBanner();
    void HideBanner();

    // Gets an interstitial loading; `closedHandler` runs when the one shown next is closed.
    void CreateFullScreenPopup(AdsEventHandler closedHandler);
    // True when the interstitial is being shown (its closing is told later).
    bool ShowGameOver();

    void CreateRewardVideo();
    bool IsRewardVideoLoad() const;
    bool ShowRewardVideo();

    const std::string& BannerId() const { return adsBannerId; }
    const std::string& FullScreenPopupId() const { return adsFullScreenPopupId; }
    const std::string& RewardMovieId() const { return adsRewardMovieId; }

private:
    void GameOverPopupClosedHandler();
    void SubscribeVideoEvents();

    std::unique_ptr<AdsSdk> sdk_;
    std::string adsBannerId = kUnusedId;
    std::string adsFullScreenPopupId = kUnusedId;
    std::string adsRewardMovieId = kUnusedId;
    bool IsRemovedAds = false;
    bool bannerMade_ = false;
    bool popupMade_ = false;
    AdsEventHandler onGameOverClosedHandler_;
};
