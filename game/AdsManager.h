// The game's side of advertising: banner on the map, the game-over interstitial, rewarded videos.
// The advertising SDK sits behind AdsSdk; until a real one is installed nothing is shown.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/AdsSdk.h"

class AdsManager : public engine::Component {
public:
    AdsManager();
    ~AdsManager() override;

    void UseSdk(std::unique_ptr<AdsSdk> sdk);
    AdsSdk& Sdk() { return *sdk_; }

    void Init(bool removeAds);
    // The full-screen advert after a stage; `onClosed` runs when the player closes it.
    void CreateFullScreenPopup(std::function<void()> onClosed);
    // True when the game-over advert is being shown (its closing is reported later).
    bool ShowGameOver();
    void CreateAdsBanner();
    void DestroyBanner();
    void CreateRewardVideo();
    void RemoveAds();
    bool IsRemoveAds() const { return removeAds_; }

private:
    std::unique_ptr<AdsSdk> sdk_;
    std::function<void()> onGameOverClosed_;
    bool removeAds_ = false;
};
