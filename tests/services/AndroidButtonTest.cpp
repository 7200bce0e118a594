// The back and menu keys go to the screen element on top, and only to it.
#include "services/extensions/AndroidButtonListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/EventSystem.h"
#include "services/extensions/AndroidButtonHandler.h"

namespace {

using engine::GameObject;
using engine::Key;
using larkspur::fennel::extensions::AndroidButtonHandler;
using larkspur::fennel::extensions::AndroidButtonListener;

class AndroidButtonTest : public ::testing::Test {
protected:
    // Both callbacks append the screen's name and the key to one shared list, so a test can read
    // which handler was reached and in what order.
    AndroidButtonHandler* Screen(const std::string& name) {
        auto* h = GameObject::Create(name)->AddComponent<AndroidButtonHandler>();
        h->OnBackButton.push_back([this, name] { heard.push_back(name + ":back"); });
        h->OnMenuButton.push_back([this, name] { heard.push_back(name + ":menu"); });
        return h;
    }
    // Pressed on one frame and released on the next, as a finger does.
    void Tap(Key key) {
        engine::EventSystem::Current()->KeyDown(key);
        runner.StepFrame();
        engine::EventSystem::Current()->KeyUp(key);
        runner.StepFrame();
    }

    engine::HeadlessRunner runner;
    std::vector<std::string> heard;
};

TEST_F(AndroidButtonTest, TheBackKeyReachesOnlyTheTopHandlerThenTheNextOnceItGoes) {
    AndroidButtonHandler* map = Screen("map");
    // Created after the map, so it sits on top and takes the key first.
    AndroidButtonHandler* quit = Screen("quit");
    runner.StepFrame();
    Tap(Key::Escape);
    EXPECT_EQ(heard, std::vector<std::string>{"quit:back"});

    // Deactivating the screen takes its handler out of the running, and the map becomes the top
    // one without being touched.
    quit->gameObject().SetActive(false);
    Tap(Key::Escape);
    EXPECT_EQ(heard, (std::vector<std::string>{"quit:back", "map:back"}));

    quit->gameObject().SetActive(true);  // back on top
    Tap(Key::Menu);
    EXPECT_EQ(heard.back(), "quit:menu");
    EXPECT_EQ(AndroidButtonListener::Instance()->Top(), quit);
    // Two and not three: switching a screen off and on again moves its handler to the top without
    // adding a second entry.
    EXPECT_EQ(AndroidButtonListener::Instance()->Count(), 2);
    (void)map;
}

TEST_F(AndroidButtonTest, OnlyTheReleaseCountsAndNothingWithoutHandlers) {
    AndroidButtonHandler* map = Screen("map");
    runner.StepFrame();
    engine::EventSystem::Current()->KeyDown(Key::Escape);
    runner.RunFrames(3);
    EXPECT_TRUE(heard.empty()) << "held, not released";
    engine::EventSystem::Current()->KeyUp(Key::Escape);
    runner.StepFrame();
    // An extra frame, to show that one release is not reported again.
    runner.StepFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"map:back"}) << "once, in the frame of the release";

    // Destruction must unregister the handler too; the tap that follows then finds nobody, and the
    // list stays at one entry.
    map->gameObject().Destroy();
    runner.StepFrame();
    EXPECT_EQ(AndroidButtonListener::Instance()->Count(), 0);
    Tap(Key::Escape);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AndroidButtonTest, AHandlerThatClosesItsScreenLeavesTheMenuKeyToTheNext) {
    Screen("map");
    AndroidButtonHandler* pause = Screen("pause");
    // Added after the recording callback, so "pause:back" is noted before the screen closes
    // itself.
    pause->OnBackButton.push_back([pause] { pause->gameObject().SetActive(false); });
    runner.StepFrame();
    // Both releases fall into the same frame. Back is handled first and closes the pause screen,
    // so the top handler has to be looked up afresh for the menu key, which then reaches the map.
    engine::EventSystem::Current()->KeyUp(Key::Escape);
    engine::EventSystem::Current()->KeyUp(Key::Menu);
    runner.StepFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause:back", "map:menu"}));
}

}  // namespace
