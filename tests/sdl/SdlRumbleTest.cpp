// The desktop's vibration on SDL's virtual joysticks: a rumble goes to the first device that can
// play one, a device plugged in later is found at the next vibration, and an unplugged one is let go.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/sdl/SdlRumble.h"
#include "engine/sdl/SdlSystem.h"

using engine::sdl::SdlRumble;

namespace {

struct Motor {
    std::vector<std::pair<Uint16, Uint16>> rumbles;  // low and high frequency, in order
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Motor*>(userdata)->rumbles.emplace_back(low, high);
    return 0;
}

// A virtual pad, with a motor when one is given; its device index.
int AttachPad(const char* name, Motor* motor) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = 1;
    desc.name = name;
    if (motor) {
        desc.Rumble = &RecordRumble;
        desc.userdata = motor;
    }
    return SDL_JoystickAttachVirtualEx(&desc);
}

class SdlRumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    }
    engine::sdl::SdlSystem sdl_;
};

TEST_F(SdlRumbleTest, RumblesOnTheFirstPadThatCanAndFollowsPlugging) {
    engine::DebugLogCapture capture;
    SdlRumble rumble;
    if (SDL_NumJoysticks() > 0 || SDL_NumHaptics() > 0)
        GTEST_SKIP() << "a real controller is plugged in; this test needs none";
    EXPECT_FALSE(rumble.Vibrate()) << "no device: nothing to rumble";
    EXPECT_EQ(rumble.DeviceName(), "");

    Motor motor;
    const int still = AttachPad("still pad", nullptr);
    ASSERT_GE(still, 0) << SDL_GetError();
    EXPECT_FALSE(rumble.Vibrate()) << "a pad without a motor is passed over";
    const int pad = AttachPad("test pad", &motor);
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_TRUE(rumble.Vibrate()) << "plugged in after the start, found at the next vibration";
    EXPECT_EQ(rumble.DeviceName(), "test pad");
    ASSERT_EQ(motor.rumbles.size(), 1u);
    EXPECT_EQ(motor.rumbles[0], std::make_pair(SdlRumble::kStrength, SdlRumble::kStrength));

    EXPECT_EQ(SDL_JoystickDetachVirtual(pad), 0) << SDL_GetError();
    EXPECT_FALSE(rumble.Vibrate()) << "unplugged: let go, and the pad left has no motor";
    EXPECT_EQ(rumble.DeviceName(), "");
    EXPECT_EQ(motor.rumbles.size(), 1u);
    SDL_JoystickDetachVirtual(still);
    // One line at the start, and none from the vibrations.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "Vibration: no game controller or haptic device that rumbles; vibrating does nothing");
}

TEST_F(SdlRumbleTest, APadPresentAtTheStartIsNamedInOneLogLine) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);  // attaching needs the subsystem before the rumble starts it
    if (SDL_NumJoysticks() > 0 || SDL_NumHaptics() > 0)
        GTEST_SKIP() << "a real controller is plugged in; this test needs none";
    Motor motor;
    const int pad = AttachPad("test pad", &motor);
    ASSERT_GE(pad, 0) << SDL_GetError();
    std::vector<std::string> lines;
    {
        engine::DebugLogCapture capture;
        SdlRumble rumble;
        EXPECT_EQ(rumble.DeviceName(), "test pad");
        EXPECT_TRUE(rumble.Vibrate());
        for (const auto& l : capture.Lines())
            lines.push_back(l.text);
    }
    EXPECT_EQ(lines, std::vector<std::string>{"Vibration: rumbles on 'test pad'"});
    // One rumble, then only the stop that letting the pad go sends.
    ASSERT_GE(motor.rumbles.size(), 1u);
    EXPECT_EQ(motor.rumbles[0], std::make_pair(SdlRumble::kStrength, SdlRumble::kStrength));
    for (std::size_t i = 1; i < motor.rumbles.size(); ++i)
        EXPECT_EQ(motor.rumbles[i], std::make_pair(Uint16{0}, Uint16{0}));
    SDL_JoystickDetachVirtual(pad);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
