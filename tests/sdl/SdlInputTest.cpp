// The window's input on SDL's off-screen video driver: events pushed into SDL's queue come out of
// the event system at the viewport place they point at.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::sdl::SdlInput;
using engine::sdl::SdlWindow;

namespace {

// Pushes made-up mouse, touch, key and window events into SDL's queue, steps a frame and checks
// what the engine made of them: button clicks, hover, scrolling, key states, screen size and the
// wish to quit. A test first opens a window, which attaches an SdlInput to the engine and empties
// the queue; events pushed after that take effect in the next StepFrame. The input reads from the
// window, so it is detached before the window goes. The remaining tests check the window's opening
// size, its viewport and the failure to open.
void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points. The ids are
// the same in every call, so that a down and the up after it belong to one finger.
void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Only the key code is filled in and the scancode stays 0, so the engine's key has to be found
// from the key code.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

// A camera, and a 100 x 100 button at canvas (100, -200) that counts its clicks.
class SdlInputTest : public ::testing::Test {
protected:
    // Declared first because the initialisers below need a running engine: they ask for the
    // current event system and create objects.
    engine::HeadlessRunner runner;
    engine::EventSystem& events = *engine::EventSystem::Current();
    GameObject* canvas = GameObject::Create("canvas");
    GameObject* buttonObj = GameObject::Create("button", canvas);
    int clicks = 0;
    // Empty until a test calls Open, since the tests want windows of different sizes.
    std::unique_ptr<SdlWindow> window;

    // SDL as the game holds it: its last user ends it, with what SDL keeps per thread.
    static inline std::unique_ptr<engine::sdl::SdlSystem> sdl;
    // The drivers are chosen before SDL starts; a value already in the environment wins because of
    // the last argument 0.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        sdl = std::make_unique<engine::sdl::SdlSystem>(false);
    }
    static void TearDownTestSuite() { sdl.reset(); }

    // Builds the scene before there is a window. The button's place is in canvas units from the
    // centre with y up, so (100, -200) lies right of the centre and below it.
    SdlInputTest() {
        GameObject::Create("camera")->AddComponent<engine::Camera>();
        canvas->AddComponent<engine::Canvas>();
        buttonObj->transform().SetLocalPosition({100, -200, 0});
        auto* button = buttonObj->AddComponent<engine::Button>();
        button->size = {100, 100};
        button->AddListener([this] { ++clicks; });
    }

    // Opens the window and feeds the engine from it.
    void Open(int w, int h) {
        std::string err;
        window = SdlWindow::Open("input test", w, h, err);
        ASSERT_NE(window, nullptr) << err;
        // The input is built on the window itself, so the window must stay open for as long as the
        // engine has this input.
        runner.engine().SetInput(std::make_unique<SdlInput>(*window));
        // Pumping first brings the pending window events into the queue, where the flush can
        // remove them. Without it they could arrive later, among the events a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        // This frame gives the engine the window's size, so Screen is right before the test goes
        // on.
        runner.StepFrame();
    }

    // Press and release arrive in the same frame, so the engine must handle the queue in order and
    // not merely look at the button's last state.
    void Click(int x, int y) {
        PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
        runner.StepFrame();
    }

    // The input goes before the window it reads from. Tests that open several windows call this
    // themselves, and it then runs once more at the end with no window left.
    void TearDown() override {
        runner.engine().SetInput(nullptr);
        window.reset();
    }
};

TEST_F(SdlInputTest, AClickReachesTheButtonAtItsPlaceInTheViewport) {
    // The button's centre by hand: canvas scale min(vw / 720, vh / 1280), centred in the viewport,
    // which is the whole window; window y runs down.
    struct Case {
        int w, h;
        int viewportW, viewportH;
        int buttonX, buttonY;  // window points
        int sideX;             // a window x beside the canvas's 9:16 area, or -1 when there is none
    };
    // In 1000 x 800 the scale is min(1.39, 0.625) = 0.625, so the button's centre is at 500 +
    // 62.5, cut to 562, and 400 + 125 = 525. The canvas area is 450 points wide there, from 275 to
    // 725, which puts x = 100 beside it. In 450 x 1000 the width sets the same scale and the
    // centre moves down to 500 + 125 = 625.
    for (const Case& c : {Case{450, 800, 450, 800, 287, 525, -1}, Case{1000, 800, 1000, 800, 562, 525, 100},
                          Case{450, 1000, 450, 1000, 287, 625, -1}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Open(c.w, c.h);
        EXPECT_EQ(engine::Screen::width(), c.viewportW);
        EXPECT_EQ(engine::Screen::height(), c.viewportH);
        clicks = 0;
        Click(c.buttonX, c.buttonY);
        EXPECT_EQ(clicks, 1);
        // The button reaches 50 units from its centre, about 31 window points at this scale, so 40
        // points in either direction miss it.
        Click(c.buttonX, c.buttonY - 40);  // 64 canvas units above its centre: off the button
        Click(c.buttonX + 40, c.buttonY);
        if (c.sideX >= 0)
            Click(c.sideX, c.buttonY);
        // Still 1: the clicks beside the button and beside the canvas area added nothing.
        EXPECT_EQ(clicks, 1);
        // Closes this window before the next case opens its own.
        TearDown();
    }
}

TEST_F(SdlInputTest, AResizeGivesTheScreenTheNewViewport) {
    Open(450, 800);
    // No event is pushed by hand here; the next frame has to pick the new size up from the window.
    SDL_SetWindowSize(window->handle(), 1200, 960);
    runner.StepFrame();
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_EQ(window->viewport().x, 0);
    // The button follows: canvas scale 0.75, so (100, -200) is 75 px right of and 150 px below the centre.
    Click(600 + 75, 480 + 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, ATouchPressesOnceThoughSdlAlsoSendsItAsTheMouse) {
    Open(450, 800);
    // The window point (287, 525) as the fractions a finger event carries, about 0.638 and 0.656,
    // so finger and mouse point at the same place.
    const float x = 287.0f / 450;
    const float y = 525.0f / 800;
    PushFinger(SDL_FINGERDOWN, x, y);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. If it were taken as a real
    // mouse as well, one tap could press the button twice.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 287, 525, SDL_TOUCH_MOUSEID);
    runner.StepFrame();
    // Press and release are in separate frames here so that the held state can be seen between
    // them.
    EXPECT_TRUE(events.IsPointerDown());
    PushFinger(SDL_FINGERUP, x, y);
    PushMouseButton(SDL_MOUSEBUTTONUP, 287, 525, SDL_TOUCH_MOUSEID);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events.IsPointerDown());
}

TEST_F(SdlInputTest, TheWheelScrollsWhatIsUnderThePointer) {
    Open(450, 800);
    GameObject* view = GameObject::Create("view", canvas);
    GameObject* content = GameObject::Create("content", view);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The view covers the whole 720 x 1280 reference area, so the pointer at the window's centre
    // is over it. The content is 5000 high, which leaves 3720 units to scroll, and starting at
    // -1000 keeps it away from the ends.
    scroll->size = {720, 1280};
    scroll->content = content;
    scroll->contentHeight = 5000;
    content->transform().SetLocalPosition({0, -1000, 0});
    runner.StepFrame();
    struct Turn {
        float y;
        Uint32 direction;
        float contentY;
    };
    // Turned towards the player the content moves up, as a page does.
    for (const Turn& t : {Turn{-2, SDL_MOUSEWHEEL_NORMAL, -880}, Turn{1, SDL_MOUSEWHEEL_NORMAL, -940},
                          Turn{1, SDL_MOUSEWHEEL_FLIPPED, -880}}) {
        SCOPED_TRACE(testing::Message() << t.y << (t.direction == SDL_MOUSEWHEEL_FLIPPED ? " flipped" : ""));
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // SDL reports a turn both as whole notches and as a precise value; both are set so that
        // they agree.
        e.wheel.y = static_cast<Sint32>(t.y);
        e.wheel.preciseY = t.y;
        e.wheel.direction = t.direction;
        e.wheel.mouseX = 225;
        e.wheel.mouseY = 400;
        SDL_PushEvent(&e);
        runner.StepFrame();
        EXPECT_FLOAT_EQ(content->transform().localPosition().y, t.contentY);
    }
}

TEST_F(SdlInputTest, AMouseDragMovesTheListWithThePointer) {
    Open(450, 800);
    GameObject* view = GameObject::Create("view", canvas);
    GameObject* content = GameObject::Create("content", view);
    content->transform().SetLocalPosition({0, -1000, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->size = {720, 1280};
    scroll->content = content;
    scroll->contentHeight = 5000;
    // Without inertia the content stays where the pointer left it, so its position can be compared
    // exactly.
    scroll->inertia = false;
    runner.StepFrame();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 225, 400);
    // All the moves are handled in one frame together with the press. Only the way from 400 to 300
    // counts in the end, however many steps it takes.
    for (int y : {390, 350, 300}) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // A motion event carries the buttons held during it; the left one marks this as a drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = 225;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    runner.StepFrame();
    // 100 window points up are 160 canvas units at this size.
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -840);
    PushMouseButton(SDL_MOUSEBUTTONUP, 225, 300);
    runner.StepFrame();
    EXPECT_FALSE(events.IsDragging());
}

TEST_F(SdlInputTest, LeavingTheWindowTakesThePointerOffWhatItWasOver) {
    Open(450, 800);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 287;
    e.motion.y = 525;
    SDL_PushEvent(&e);
    runner.StepFrame();
    // Moving over the button is enough to hover it; no button of the mouse is down.
    EXPECT_EQ(events.hovered(), buttonObj);
    e = {};
    e.type = SDL_WINDOWEVENT;
    // The event names the window it is about, as real window events do.
    e.window.windowID = window->id();
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&e);
    runner.StepFrame();
    // No motion event follows a pointer that has left, so without this the button would stay
    // hovered.
    EXPECT_EQ(events.hovered(), nullptr);
}

TEST_F(SdlInputTest, KeysArriveAsTheEngineKeysAndF1IsAlsoTheMenuKey) {
    Open(450, 800);
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
        bool menu;
    };
    // Several SDL keys may lead to one engine key, as the back key and Escape do. F1 goes the
    // other way: it is held as itself and as Menu at the same time, which is what the last column
    // checks.
    for (const Case& c : {Case{SDLK_ESCAPE, engine::Key::Escape, false}, Case{SDLK_AC_BACK, engine::Key::Escape, false},
                          Case{SDLK_MENU, engine::Key::Menu, true}, Case{SDLK_APPLICATION, engine::Key::Menu, true},
                          Case{SDLK_F1, engine::Key::F1, true}, Case{SDLK_q, engine::Key::Q, false},
                          Case{SDLK_7, engine::Key::Alpha7, false}, Case{SDLK_KP_ENTER, engine::Key::Return, false}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        PushKey(SDL_KEYDOWN, c.sdl);
        runner.StepFrame();
        EXPECT_TRUE(events.GetKeyDown(c.key));
        EXPECT_EQ(events.GetKey(engine::Key::Menu), c.menu);
        // Each key is released before the next row; otherwise Menu held by one row would still be
        // held in the rows that expect it up.
        PushKey(SDL_KEYUP, c.sdl);
        runner.StepFrame();
        // GetKeyUp is true in the frame of the release, while GetKey already reports the key as no
        // longer held.
        EXPECT_TRUE(events.GetKeyUp(c.key));
        EXPECT_FALSE(events.GetKey(c.key));
    }
    // A key without a counterpart in the engine gives no value, not some default key.
    EXPECT_EQ(SdlInput::KeyOf(SDLK_CAPSLOCK), std::nullopt);
}

TEST_F(SdlInputTest, ClosingTheWindowQuits) {
    Open(450, 800);
    // Checked beforehand so that the request seen below can only come from the event.
    EXPECT_FALSE(engine::Application::QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    runner.StepFrame();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(SdlInputTest, AWindowOpensPortraitAndAtLeastAtItsMinimumSize) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    struct Case {
        int askW, askH;
        int w, h;
    };
    // The default height is 85 percent of the usable display height, but not under the minimum,
    // and the width is 9/16 of it. A usable height of 1000 gives 850 and, in whole numbers, a
    // width of 478.
    const int defaultH = std::max(usable.h * 85 / 100, SdlWindow::kMinHeight);
    // Asking for 0 x 0 gets the default size, a request that is too small is raised to the
    // minimum, and 600 x 900 is taken as asked.
    for (const Case& c : {Case{0, 0, defaultH * 9 / 16, defaultH}, Case{100, 100, SdlWindow::kMinWidth, SdlWindow::kMinHeight},
                          Case{600, 900, 600, 900}}) {
        SCOPED_TRACE(testing::Message() << "asked " << c.askW << " x " << c.askH);
        Open(c.askW, c.askH);
        // One point of play covers the rounding of the size.
        EXPECT_NEAR(window->width(), c.w, 1);
        EXPECT_NEAR(window->height(), c.h, 1);
        EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE);
        int minW = 0;
        int minH = 0;
        SDL_GetWindowMinimumSize(window->handle(), &minW, &minH);
        EXPECT_EQ(minW, SdlWindow::kMinWidth);
        EXPECT_EQ(minH, SdlWindow::kMinHeight);
        TearDown();
    }
}

TEST(SdlWindowViewport, IsTheWholeDrawable) {
    struct Case {
        int w, h;
        SdlWindow::Rect vp;
    };
    // ViewportFor works from the two numbers alone, so no window is needed. Wide and tall shapes
    // are not trimmed to 9:16, and an empty drawable gives an empty rectangle.
    for (const Case& c : {Case{720, 1280, {0, 0, 720, 1280}}, Case{1536, 2048, {0, 0, 1536, 2048}},
                          Case{1080, 2400, {0, 0, 1080, 2400}}, Case{1000, 800, {0, 0, 1000, 800}},
                          Case{0, 0, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const SdlWindow::Rect vp = SdlWindow::ViewportFor(c.w, c.h);
        EXPECT_EQ(vp.x, c.vp.x);
        EXPECT_EQ(vp.y, c.vp.y);
        EXPECT_EQ(vp.w, c.vp.w);
        EXPECT_EQ(vp.h, c.vp.h);
    }
}

TEST(SdlWindowOpen, WithoutADisplayGivesNullAndTheReason) {
    // A running video system keeps its driver, so the bad name set below would not be looked at.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP() << "SDL's video is up already in this process; the window would open on it";
    const char* was = ::getenv("SDL_VIDEODRIVER");
    // An own copy, since setenv may change the text that getenv returned.
    const std::string saved = was ? was : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string err;
    EXPECT_EQ(SdlWindow::Open("no display", 450, 800, err), nullptr);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    // Restores the earlier value, or removes the variable if there was none, for the tests that
    // follow in this process.
    was ? ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER");
}
