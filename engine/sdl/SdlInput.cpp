/*
 * Drains SDL's event queue and turns each event into a call on the current EventSystem, the window
 * or the application. Window and quit events are dealt with first and need no event system;
 * pointer, wheel and key events are dropped while there is none. The mouse and the first finger
 * each keep a pressed flag across events, so a release is passed on only after its press was.
 * Positions go through the window's WindowToViewport before the event system sees them.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

// Resize events come only on a change, so the starting size is applied here.
SdlInput::SdlInput(SdlWindow& window) : window_(window) { window_.ApplyScreenSize(); }

// The three ranges are mapped by offset: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. This
// needs Key to hold its letters, its digits and F1 to F12 in unbroken runs in the same order as
// SDL's.
std::optional<Key> SdlInput::KeyOf(std::int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    default:
        return std::nullopt;
    }
}

void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
}

// The first switch returns for window and quit events; the second sees only what needs an event
// system.
void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.windowID != window_.id())
            return;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            window_.ApplyScreenSize();
        // The mouse left: whatever it was over gets its exit (a press keeps its place).
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !mouseDown_ && !fingerDown_)
            if (EventSystem* events = EventSystem::Current())
                events->PointerMove({-1, -1});
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Application::Quit();
        return;
    default:
        break;
    }
    // Asked for at each event, as handling an earlier one in the same Poll may have changed which
    // system is current.
    EventSystem* events = EventSystem::Current();
    if (!events)
        return;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches come as finger events; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        const Vector2 at = window_.WindowToViewport(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            events->PointerDown(at);
        } else if (mouseDown_) {
            mouseDown_ = false;
            events->PointerUp(at);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // Also while no button is down: enter and exit follow the pointer.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            events->PointerMove(window_.WindowToViewport(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // The pointer's place when the wheel turned; older SDL gives only the mouse state at the
        // time of asking.
        const int mx = e.wheel.mouseX;
        const int my = e.wheel.mouseY;
#else
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
#endif
#if SDL_VERSION_ATLEAST(2, 0, 18)
        // Keeps fractions of a notch from smooth wheels and touchpads, which the whole-number y
        // can report as 0.
        float notches = e.wheel.preciseY;
#else
        auto notches = static_cast<float>(e.wheel.y);
#endif
        // A flipped wheel reports the opposite sign; negating gives both settings the same
        // meaning.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        // A purely horizontal turn has no vertical part and sends nothing.
        if (notches != 0)
            events->Scroll(window_.WindowToViewport(static_cast<float>(mx), static_cast<float>(my)), notches);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0 … 1 across the window.
        const Vector2 at = window_.WindowToViewport(e.tfinger.x * static_cast<float>(window_.width()),
                                                    e.tfinger.y * static_cast<float>(window_.height()));
        // With finger 7 down, a press of finger 9 is ignored, and so are its moves and release,
        // since its id is not finger_. Once 7 lifts, 9 still does nothing until a new press.
        if (e.type == SDL_FINGERDOWN) {
            if (fingerDown_)
                break;  // one finger is the pointer; the others do nothing
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            events->PointerDown(at);
        } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
            if (e.type == SDL_FINGERUP) {
                fingerDown_ = false;
                events->PointerUp(at);
            } else {
                events->PointerMove(at);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key gives one KeyDown, however long it repeats.
        if (e.type == SDL_KEYDOWN && e.key.repeat)
            break;
        const SDL_Keycode code = e.key.keysym.sym;
        const std::optional<Key> key = KeyOf(code);
        if (!key)
            break;
        const bool down = e.type == SDL_KEYDOWN;
        // F1 arrives as Key::F1 here and then as Key::Menu below, on press and release alike.
        down ? events->KeyDown(*key) : events->KeyUp(*key);
        // F1 is also the menu key of a desktop without one.
        if (code == SDLK_F1)
            down ? events->KeyDown(Key::Menu) : events->KeyUp(Key::Menu);
        break;
    }
    default:
        break;
    }
}

}  // namespace engine::sdl
