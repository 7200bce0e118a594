// The values that can change without a release: ad frequency, reward amount, ad unit ids, links.
#pragma once
#include <string>

class FirebaseConfig {
public:
    int RewardAdAmount = 200;
    int GameEndAdFreq = 3;
    int DailyReward = 200;
    std::string Android_BasicBanner;
    std::string Android_BasicCoverad;
    std::string Android_Rewardad;
    std::string iOS_BasicBanner;
    std::string iOS_BasicCoverad;
    std::string iOS_Rewardad;
    std::string ShareUrl;
    std::string PromotionButton;
    std::string DevPageGoogle;
    std::string DevPageApple;
    std::string Editor_BasicBanner = "unused";
    std::string Editor_BasicCoverad = "unused";
    std::string Editor_Rewardad = "unused";
    std::string Etc_BasicBanner = "unexpected_platform";
    std::string Etc_BasicCoverad = "unexpected_platform";
    std::string Etc_Rewardad = "unexpected_platform";
};
