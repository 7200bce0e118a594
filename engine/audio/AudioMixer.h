// The engine's mixer: named volume parameters in dB (0 full, -80 silent), and the groups that sources
// play through. "MasterVolume" scales every group; "EffectVolume" and "MusicVolume" the groups
// "Effect" and "Music". More parameters and groups can be exposed and bound.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    // False (and a warning line) for a parameter that is not exposed, or with no engine running.
    static bool SetFloat(const std::string& param, float dB);
    static std::optional<float> GetFloat(const std::string& param);

    // Adds a parameter (kept at its value if exposed already).
    static void Expose(const std::string& param, float dB = 0);
    // The group's sounds follow that parameter (and the master volume).
    static void BindGroup(const std::string& group, const std::string& param);
    // The group's sounds follow that parameter as well as the one it is bound to, as when a second
    // mixer's group feeds into this one (the services' music also obeys the game's music setting).
    static void AddGroupParameter(const std::string& group, const std::string& param);
    // Linear gain of a group: master × its parameters, each 10^(dB / 20), 0 at -80 dB or below.
    static float GroupGain(std::string_view group);
    static float DecibelToGain(float dB);
};

}  // namespace engine
