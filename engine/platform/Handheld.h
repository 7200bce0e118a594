// The device's vibration motor. On a desktop nothing moves; the count lets tests and tools see it.
#pragma once
#include <functional>

namespace engine {

class Handheld {
public:
    static void Vibrate();
    // Vibrations asked for since the engine started.
    static int VibrateCount();
    // What a platform does on Vibrate (the phone's motor); none by default.
    static void SetVibrator(std::function<void()> vibrate);
};

}  // namespace engine
