// The standard event names the analytics services know.
#pragma once
#include <string_view>

namespace larkspur::fennel::api {

struct EventName {
    static constexpr std::string_view CompletedTutorial = "fb_mobile_tutorial_completion";
    static constexpr std::string_view UnlockedAchievement = "fb_mobile_achievement_unlocked";
    static constexpr std::string_view AchievedLevel = "fb_mobile_level_achieved";
};

}  // namespace larkspur::fennel::api
