// The advertising SDK as the game sees it. The base shows nothing and answers "not shown".
#pragma once
#include <functional>

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    // Shows an interstitial; false when none can be shown. `onClosed` runs once it is closed.
    virtual bool ShowInterstitial(std::function<void()> onClosed) {
        (void)onClosed;
        return false;
    }
    virtual void LoadRewardVideo() {}
};
