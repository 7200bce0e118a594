// The values that can change without a release: ad frequency, reward amount, ad unit ids, links.
#pragma once
#include <string>

#include "services/common/Dictionary.h"

class FirebaseConfig {
public:
    // Built-in values: these, unless the data folder's "settings" resource says otherwise under
    // "remoteConfig" (read by Init).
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

    // Takes the built-in values from the settings, then starts the services layer with them as the
    // remote-configuration defaults.
    void Init();
    // Every remote value back into its field: the fetched one where there is one, else the default.
    void ReadFromFirebase();

    // The settings' "remoteConfig" members over the fields; false (one line, fields untouched) when
    // the resource is missing or not JSON with an object "remoteConfig". A member of the wrong kind
    // keeps its field, with one line.
    bool LoadBuiltInValues();
    // The defaults in the order the services layer gets them: the three ints, then the ten texts.
    larkspur::fennel::common::Dictionary DefaultsDictionary() const;
};
