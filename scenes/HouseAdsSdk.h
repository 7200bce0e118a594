// The advertising SDK of a computer, where no advert network runs: house adverts for the game
// itself. The banner and the interstitial show the game's own cards (the interstitial closes on a
// tap or after a few seconds); the rewarded video plays a short clip of the board with a countdown
// and then pays. Loads and closings are told on a later frame, as a phone's SDK tells them, and
// every wait runs on the engine's unscaled clock, so headless runs see the same flow.
#pragma once
#include <memory>
#include <string>

#include "game/AdsSdk.h"

namespace engine {
class GameObject;
}

class HouseAdsSdk final : public AdsSdk {
public:
    static constexpr const char* kCanvasName = "HouseAds";
    static constexpr const char* kBannerName = "HouseBanner";
    static constexpr const char* kInterstitialName = "HouseInterstitial";
    static constexpr const char* kVideoName = "HouseVideo";
    static constexpr int kSortingOrder = 100;         // above every screen and its windows
    static constexpr double kInterstitialSeconds = 4;  // until the card closes itself
    static constexpr double kVideoSeconds = 5;         // the clip's length; the reward follows it

    // The adverts draw on a canvas of their own under `host`, which must outlive scene loads.
    explicit HouseAdsSdk(engine::GameObject& host);
    ~HouseAdsSdk() override;

    void CreateBanner(const std::string& unitId) override;
    void DestroyBanner() override;
    void ShowBanner() override;
    void HideBanner() override;

    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialLoaded() const override;
    void ShowInterstitial() override;
    void DestroyInterstitial() override;

    void LoadRewardVideo(const std::string& unitId) override;
    bool IsRewardVideoLoaded() const override;
    void ShowRewardVideo() override;

    class Player;

private:
    Player& player() const;

    engine::GameObject& host_;
    std::shared_ptr<HouseAdsSdk*> self_;  // what the drawing side holds, to know the SDK is gone
};
