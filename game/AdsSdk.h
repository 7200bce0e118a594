// The advertising SDK as the game sees it: a banner, an interstitial and a rewarded video, each made
// and loaded with its ad unit id and shown when loaded. What follows a show (closed, rewarded) is
// told through the events, always on a later frame, as a phone's SDK does. The base has no
// adverts: nothing loads, so nothing is shown.
#pragma once
#include <functional>
#include <string>

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void CreateBanner(const std::string& unitId) { (void)unitId; }
    virtual void DestroyBanner() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}

    virtual void LoadInterstitial(const std::string& unitId) { (void)unitId; }
    virtual bool IsInterstitialLoaded() const { return false; }
    virtual void ShowInterstitial() {}
    virtual void DestroyInterstitial() {}

    virtual void LoadRewardVideo(const std::string& unitId) { (void)unitId; }
    virtual bool IsRewardVideoLoaded() const { return false; }
    virtual void ShowRewardVideo() {}

    // Set by the game.
    std::function<void()> onInterstitialClosed;
    std::function<void()> onRewardVideoClosed;
    std::function<void()> onRewardVideoRewarded;
};
