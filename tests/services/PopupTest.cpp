// Popups over a screen: shown once, the screens behind switched off meanwhile; the quit window.
#include "services/extensions/PopupBase.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Application.h"
#include "engine/ui/GraphicRaycaster.h"
#include "services/extensions/PopupWindow.h"
#include "services/extensions/QuitAppWindow.h"

namespace {

using engine::GameObject;
namespace ext = larkspur::fennel::extensions;

// Counts the calls of the two hooks, so the tests can tell a real change from a repeated Show or
// Hide.
class CountingPopup : public ext::PopupBase {
public:
    int shows = 0;
    int hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

class PopupTest : public ::testing::Test {
protected:
    // Recording starts before the test plays anything, so that PlayCount can be compared with
    // exact numbers later.
    PopupTest() { engine::NullAudioBackend::Installed()->Record(); }

    engine::HeadlessRunner runner;
};

TEST_F(PopupTest, ShowingTwiceRunsOnShowOnceAndSwitchesOffTheScreensBehind) {
    auto* behind = GameObject::Create("MapCanvas")->AddComponent<engine::GraphicRaycaster>();
    GameObject* gone = GameObject::Create("Gone");
    auto* goneRaycaster = gone->AddComponent<engine::GraphicRaycaster>();
    auto* popup = GameObject::Create("Popup")->AddComponent<CountingPopup>();
    // The second raycaster's object is destroyed before the popup is shown. Show and Hide must
    // cope with such an entry and still switch the living one.
    popup->behindRaycasters = {behind, goneRaycaster};
    gone->Destroy();
    runner.StepFrame();
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "hidden as it wakes (active false)";

    popup->Show();
    // The second call finds the popup already shown and must not run the hook again, hence one
    // show after two calls.
    popup->Show();
    EXPECT_EQ(popup->shows, 1);
    EXPECT_TRUE(popup->Active());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FALSE(behind->enabled());

    popup->Hide();
    popup->Hide();
    EXPECT_EQ(popup->hides, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Hide gives back what Show took: the screen behind receives input again.
    EXPECT_TRUE(behind->enabled());
}

TEST_F(PopupTest, APopupShownAtFirstStaysShownWithoutOnShow) {
    GameObject* go = GameObject::Create("Popup");
    // The order matters: a popup added to an active object would wake with active still false and
    // hide itself. The object is therefore switched off first, and switched on only after active
    // is set.
    go->SetActive(false);  // wakes when first shown, with its settings in place
    auto* popup = go->AddComponent<CountingPopup>();
    popup->active = true;
    go->SetActive(true);
    runner.StepFrame();
    EXPECT_TRUE(go->activeSelf());
    popup->Show();
    // The popup counts as shown from the start, so this Show is a repeat and the hook has not run
    // at all.
    EXPECT_EQ(popup->shows, 0);
}

TEST_F(PopupTest, BackgroundClicksRunTheHandlerWhenThereIsOne) {
    auto* window = GameObject::Create("Window")->AddComponent<ext::PopupWindow>();
    window->OnBackgroundClick();  // none set: nothing
    window->Show();
    window->eventHandler = [window] { window->CloseWindow(); };
    window->OnBackgroundClick();
    EXPECT_FALSE(window->Active());
}

TEST_F(PopupTest, QuitWindowClicksThenClosesOrEndsTheApplication) {
    engine::AudioClip click{"sfx_button_click", 0.15f};
    auto* sound = GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    // The source keeps a pointer to the local clip, which therefore has to live until the last
    // sound has been played.
    sound->clip = &click;
    auto* quit = GameObject::Create("Quit")->AddComponent<ext::QuitAppWindow>();
    quit->buttonClickSound = sound;
    runner.StepFrame();
    quit->Show();
    quit->CloseWindow();
    EXPECT_FALSE(quit->Active());
    EXPECT_EQ(engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click"), 1);
    EXPECT_FALSE(engine::Application::QuitRequested());

    quit->Show();
    quit->OnQuitButtonClick();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // One click sound came from CloseWindow and one from the quit button; showing the window twice
    // added none.
    EXPECT_EQ(engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click"), 2);
}

}  // namespace
