// The window's input: Poll() pumps SDL's events into the event system. The left mouse button and
// the first finger on a touch screen are the finger (positions as viewport pixels); the wheel
// scrolls; keys map to engine::Key (Escape is the back key, the menu/application key and F1 the menu
// key); a resize gives the new viewport to engine::Screen; closing the window quits.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/InputSource.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine::sdl {

class SdlWindow;

class SdlInput : public engine::InputSource {
public:
    explicit SdlInput(SdlWindow& window);

    void Poll() override;
    // One event, as Poll hands it on; for tests that build their own events.
    void Handle(const SDL_Event& event);

    // The engine key of an SDL key code; none for keys the game does not know.
    static std::optional<Key> KeyOf(std::int32_t sdlKey);

private:
    SdlWindow& window_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;  // the finger that stands for the pointer while fingerDown_
};

}  // namespace engine::sdl
