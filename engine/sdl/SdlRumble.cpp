/*
 * Keeps at most one SDL device open, a joystick or else a haptic device, and sends each rumble to
 * it. The constructor and Vibrate search through Find, which fills joystick_ or haptic_ together
 * with name_; Close empties all three. A joystick is kept until it is detached and a haptic device
 * until it fails to play, and only then does the next search run.
 */
#include "engine/sdl/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine::sdl {

SdlRumble::SdlRumble() {
    joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    haptics_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (Find())
        Debug::Log("Vibration: rumbles on '" + name_ + "'");
    else
        Debug::Log("Vibration: no game controller or haptic device that rumbles; vibrating does nothing");
}

SdlRumble::~SdlRumble() {
    // The handles go before the subsystems they were opened from.
    Close();
    if (haptics_)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (joysticks_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlRumble::Close() {
    if (joystick_)
        SDL_JoystickClose(joystick_);
    if (haptic_)
        SDL_HapticClose(haptic_);
    joystick_ = nullptr;
    haptic_ = nullptr;
    name_.clear();
}

bool SdlRumble::FindJoystick() {
    if (!joysticks_)
        return false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (std::find(unable_.begin(), unable_.end(), id) != unable_.end())
            continue;
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j)
            continue;
        if (SDL_JoystickHasRumble(j)) {
            joystick_ = j;
            const char* name = SDL_JoystickName(j);
            name_ = name && *name ? name : "joystick";
            return true;
        }
        SDL_JoystickClose(j);
        // SDL gives a replugged joystick a new instance id, so it gets a fresh try. One that
        // failed to open is not listed and is tried again.
        unable_.push_back(id);
    }
    return false;
}

bool SdlRumble::FindHaptic() {
    const int count = haptics_ ? SDL_NumHaptics() : 0;
    // Without haptic devices the count is 0, the starting value, so nothing is opened.
    if (count == hapticCount_)
        return false;  // the same devices as at the last look, none of which rumbles
    hapticCount_ = count;
    for (int i = 0; i < count; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h)
            continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            const char* name = SDL_HapticName(i);
            name_ = name && *name ? name : "haptic device";
            hapticCount_ = 0;  // a look after this one's loss looks again
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

bool SdlRumble::Find() { return FindJoystick() || FindHaptic(); }

bool SdlRumble::Vibrate() {
    if (joystick_ && !SDL_JoystickGetAttached(joystick_))
        Close();
    if (!joystick_ && !haptic_ && !Find())
        return false;
    if (joystick_)
        return SDL_JoystickRumble(joystick_, kStrength, kStrength, kMilliseconds) == 0;
    // SDL takes this strength as 0 to 1: 0xC000 / 0xFFFF is about 0.75.
    if (SDL_HapticRumblePlay(haptic_, static_cast<float>(kStrength) / 0xFFFF, kMilliseconds) == 0)
        return true;
    Close();  // unplugged: the next vibration looks again
    return false;
}

}  // namespace engine::sdl
