// One reward of the click sale window: the goods' icon and its count under it.
#pragma once

namespace engine {
class Template;
}

class RewardIconTemplate {
public:
    static constexpr const char* kName = "RewardIcon";
    static constexpr float kWidth = 120;  // canvas units; the window spaces its icons by it

    static const engine::Template& Get();
};
