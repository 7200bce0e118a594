// The running engine's clock, read from anywhere in the game; all zero when no engine runs.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    static double time();
    static double unscaledTime();
    static double deltaTime();
    static double unscaledDeltaTime();
    static double timeScale();
    static void SetTimeScale(double scale);
    static int frameCount();
    static std::int64_t TickCount();
};

}  // namespace engine
