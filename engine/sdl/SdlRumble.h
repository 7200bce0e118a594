// Handheld::Vibrate on a desktop: a short rumble on the first game controller, joystick or haptic
// device SDL reports that can rumble. A device plugged in later is found at the next vibration;
// with none, a vibration does nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct _SDL_Joystick;
struct _SDL_Haptic;

namespace engine::sdl {

class SdlRumble {
public:
    // Long enough to feel, short enough not to blur into the next mine.
    static constexpr std::uint32_t kMilliseconds = 100;
    // Of SDL's 0 … 0xFFFF for each motor.
    static constexpr std::uint16_t kStrength = 0xC000;

    // Starts SDL's joystick and haptic subsystems and looks for a device (one log line says
    // whether one was found). Needs SDL started (SdlSystem) for as long as it lives.
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    // Plays one rumble; false when no device could play it.
    bool Vibrate();
    // The name of the device rumbles go to; empty while there is none.
    const std::string& DeviceName() const { return name_; }

private:
    // Opens the first device that can rumble and is not known to be unable; false with none.
    bool Find();
    bool FindJoystick();
    bool FindHaptic();
    void Close();

    bool joysticks_ = false;  // the joystick subsystem started for this object
    bool haptics_ = false;    // the haptic subsystem started for this object
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;  // only while joystick_ is null
    std::string name_;
    // Joysticks (by instance id) already opened and found unable to rumble; not opened again.
    std::vector<std::int32_t> unable_;
    int hapticCount_ = 0;  // haptic devices at the last look, which found none that rumbles
};

}  // namespace engine::sdl
