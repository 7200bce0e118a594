// The clear grade picture (Good, Great, Perfect) of a well-played turn, built once into the stage
// screen: its PerfectTurn plays the clip "PerfectTurn", which pops the picture in, holds it and
// shrinks it away.
#pragma once

namespace engine {
class Template;
}

class ClearGradeBannerTemplate {
public:
    static constexpr const char* kName = "PerfectTurn";
    static constexpr const char* kState = "PerfectTurn";
    static constexpr float kLength = 1.1f;

    static const engine::Template& Get();
};
