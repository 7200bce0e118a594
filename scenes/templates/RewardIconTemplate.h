// One reward icon (the click sale window's goods, the result screen's stage-clear rewards): the goods'
// icon "Icon" and its count "Count" under it, carried by a RewardIcon on the root.
#pragma once

namespace engine {
class Template;
}

class RewardIconTemplate {
public:
    static constexpr const char* kName = "RewardIcon";
    static constexpr float kWidth = 120;  // canvas units; windows space their icons by it

    static const engine::Template& Get();
};
