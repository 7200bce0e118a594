// The small components the screens share: key-bound buttons, platform and debug objects, idle
// animations, self-removing particles, bounds watchers and click handlers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "util/AutoDestroyParticle.h"
#include "util/ButtonKey.h"
#include "util/DebugObjManager.h"
#include "util/DebugObject.h"
#include "util/PlatformObject.h"
#include "util/PointerClickHandler.h"
#include "util/RepeatAnimation.h"
#include "util/UIBoundObserver.h"

namespace {

using engine::GameObject;
using engine::Key;

// Each test builds its objects in code and advances the engine through runner, because the
// components act on frames or elapsed time rather than on direct calls.
class ScreenUtilitiesTest : public ::testing::Test {
protected:
    // Looks up the current event system on each call and dereferences it unchecked, so one must
    // exist while a test sends input.
    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }

    engine::HeadlessRunner runner;
};

TEST_F(ScreenUtilitiesTest, ButtonKeyClicksOnAReleaseThatWasNotAlsoAPressInTheSameFrame) {
    GameObject* go = GameObject::Create("OkButton");
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    go->AddComponent<ButtonKey>()->keyCode = Key::Space;
    // One frame without input lets the new component start before the first key event.
    runner.StepFrame();

    Events().KeyDown(Key::Space);
    runner.StepFrame();
    EXPECT_EQ(clicks, 0) << "pressed, not released";
    Events().KeyUp(Key::Space);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);

    // The release is seen in the same frame as the press, and that combination must not count, so
    // clicks stays at 1.
    Events().KeyDown(Key::Space);  // down and up in one frame
    Events().KeyUp(Key::Space);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);

    // Return goes through both the ignored case and a lone release. The lone release would click
    // if the component did not compare the key with its own keyCode.
    Events().KeyDown(Key::Return);  // another key
    Events().KeyUp(Key::Return);
    runner.StepFrame();
    Events().KeyUp(Key::Return);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);

    // A release with no press before it is enough to trigger the component, so the unchanged count
    // comes from interactable being false and not from a missing press.
    button->interactable = false;
    Events().KeyUp(Key::Space);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1) << "as if clicked: a disabled button stays quiet";
}

TEST_F(ScreenUtilitiesTest, PlatformObjectsStayOnlyOnTheirPlatform) {
    // The platform has to be set before the objects wake and compare themselves with it. Both
    // objects see Android, so the one left at its default setting is switched off.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    GameObject* phone = GameObject::Create("PhoneOnly");
    phone->SetActive(false);  // wakes with its setting in place, as in a scene
    phone->AddComponent<PlatformObject>()->platform = engine::RuntimePlatform::Android;
    phone->SetActive(true);
    GameObject* editor = GameObject::Create("EditorOnly");
    editor->AddComponent<PlatformObject>();  // the desktop editor by default
    runner.StepFrame();
    EXPECT_TRUE(phone->activeSelf());
    EXPECT_FALSE(editor->activeSelf());
}

TEST_F(ScreenUtilitiesTest, DebugObjectsHideAndTheManagerShowsThemInDevelopmentBuildsOnly) {
    // Each pass creates fresh objects and checks them through its own pointers, so objects with
    // the same names from the first pass do not disturb the second.
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        engine::Application::SetDevelopmentBuild(development);
        GameObject* hidden = GameObject::Create("Cheat");
        hidden->AddComponent<DebugObject>();
        // The object is inactive as soon as the component is added, before a frame has run, and in
        // both kinds of build.
        EXPECT_FALSE(hidden->activeSelf());
        GameObject* levelUp = GameObject::Create("LevelUpButton");
        auto* manager = GameObject::Create("DebugObjects")->AddComponent<DebugObjManager>();
        GameObject* gone = GameObject::Create("Gone");
        // The list is filled after the manager is added but before the frame in which it acts.
        // Destroying one entry afterwards checks that the manager copes with an object that no
        // longer exists.
        manager->debugOnlyObjects = {levelUp, gone};
        gone->Destroy();
        runner.StepFrame();
        EXPECT_EQ(levelUp->activeSelf(), development);
    }
}

TEST_F(ScreenUtilitiesTest, RepeatAnimationPausesWithinItsBoundsBeforeEachPlay) {
    // A fixed seed makes the drawn pauses the same on each run, so the spread check at the end
    // cannot fail by chance.
    engine::SeedSource::SetMasterSeed(11);
    GameObject* go = GameObject::Create("Mascot");
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimationClip wink{"Wink", 0.5f};
    // The event sits at the clip's full length of 0.5 s. It tells the component that the play has
    // ended, and the component then draws the next pause.
    wink.events.push_back({0.5f, "OnAnimationEnd", 0});
    animator->AddClip(wink);
    auto* repeat = go->AddComponent<RepeatAnimation>();
    repeat->animationName = "Wink";
    repeat->delayTimeMin = 1;
    repeat->delayTimeMax = 2;

    runner.StepFrame();  // starts: the first pause is drawn
    double pauseFrom = engine::Time::time();
    double expected = repeat->LastDelay();
    std::vector<double> pauses;
    bool was = false;
    // The frame limit stops the loop if the animation never plays. At 60 frames a second it allows
    // 30 s, while six pauses of at most 2 s with five plays of 0.5 s between them need about 14.5
    // s.
    for (int frame = 0; frame < 60 * 30 && pauses.size() < 6; ++frame) {
        runner.StepFrame();
        const bool now = animator->IsPlaying();
        if (now && !was) {
            SCOPED_TRACE(pauses.size());
            // A play can only begin on a frame, so the measured pause may differ from the drawn
            // one by up to one frame, 1/60 s.
            EXPECT_NEAR(engine::Time::time() - pauseFrom, expected, 1.0 / 60 + 1e-6);
            pauses.push_back(expected);
        }
        if (!now && was) {  // the clip's end drew the next pause
            pauseFrom = engine::Time::time();
            expected = repeat->LastDelay();
        }
        // Keeping the previous frame's state lets the loop act on the start and the end of a play,
        // not on each frame within it.
        was = now;
    }
    ASSERT_EQ(pauses.size(), 6u);
    // Both start values lie outside the 1 to 2 range on the far side, so the first pause replaces
    // each of them.
    double low = 3, high = 0;
    for (double p : pauses) {
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 2);
        low = std::min(low, p);
        high = std::max(high, p);
    }
    EXPECT_GT(high - low, 0.05) << "drawn, not fixed";
}

TEST_F(ScreenUtilitiesTest, AutoDestroyParticleRemovesTheObjectAtTheFirstCheckAfterItsParticlesEnd) {
    GameObject* go = GameObject::Create("Sparkle");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The parent's duration is over at 0.7 s but the child's lasts until 1.2 s. Looking at the
    // parent alone would remove the object at the 1.0 s check.
    ps->duration = 0.7f;
    auto* child = GameObject::Create("Trail", go)->AddComponent<engine::ParticleSystem>();
    child->duration = 1.2f;
    ps->Play();
    child->Play();
    go->AddComponent<AutoDestroyParticle>();
    // The object is destroyed during the test, so its survival is read through a weak reference
    // and not through the raw pointer.
    const engine::WeakRef<GameObject> ref(go);
    runner.RunFor(1.0);
    ASSERT_TRUE(ref.Get()) << "the checks at 0.5 and 1.0 s find the child alive";
    // This brings the total to 1.48 s: the child has ended, yet no check has come since 1.0 s. The
    // next 0.05 s passes the check at 1.5 s.
    runner.RunFor(0.48);
    EXPECT_TRUE(ref.Get()) << "between checks";
    runner.RunFor(0.05);
    EXPECT_FALSE(ref.Get()) << "the check at 1.5 s";
}

TEST_F(ScreenUtilitiesTest, AutoDestroyParticleStartsItsChecksAgainOnEachActivation) {
    GameObject* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Looping keeps the particles alive for as long as the object is active, so nothing can end
    // them early.
    ps->loop = true;
    ps->Play();
    go->AddComponent<AutoDestroyParticle>();
    const engine::WeakRef<GameObject> ref(go);
    runner.RunFor(0.3);
    go->SetActive(false);  // stops the particles and the checks
    // Two seconds would hold several checks. With the particles stopped, a check that kept running
    // while the object is inactive would remove it here.
    runner.RunFor(2);
    ASSERT_TRUE(ref.Get());
    go->SetActive(true);
    // Deactivation stopped the particles, so they are played again, now without looping and for
    // 0.2 s. They are over well before the first check.
    ps->Play();
    ps->loop = false;
    ps->duration = 0.2f;
    // The 0.3 s spent active earlier must not count. If the old interval went on, a check would
    // fall 0.2 s after the activation instead of 0.5 s.
    runner.RunFor(0.45);
    EXPECT_TRUE(ref.Get()) << "the first check is 0.5 s after the activation";
    runner.RunFor(0.1);
    EXPECT_FALSE(ref.Get());
}

TEST_F(ScreenUtilitiesTest, UIBoundObserverReportsTheCornersOnlyWhenPlacementOrSizeChange) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Panel", canvas);
    go->transform().SetLocalPosition({100, 50, 0});
    auto* image = go->AddComponent<engine::Image>();
    // The position is the centre of the image: 100 ± 100 and 50 ± 40 give the corners (0, 10) and
    // (200, 90).
    image->size = {200, 80};
    struct Report {
        engine::Vector3 min, max;
    };
    std::vector<Report> reports;
    go->AddComponent<UIBoundObserver>()->OnChange.push_back(
        [&](engine::Vector3 a, engine::Vector3 b) { reports.push_back({a, b}); });
    runner.RunFrames(3);
    ASSERT_EQ(reports.size(), 1u) << "once for where it starts, then nothing while it stays";
    EXPECT_EQ(reports[0].min, (engine::Vector3{0, 10, 0}));
    EXPECT_EQ(reports[0].max, (engine::Vector3{200, 90, 0}));

    go->transform().SetLocalPosition({100, 50, 0});  // set, not moved
    runner.StepFrame();
    EXPECT_EQ(reports.size(), 1u);
    canvas->transform().SetLocalPosition({0, 10, 0});  // a parent moves it
    runner.RunFrames(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].min, (engine::Vector3{0, 20, 0}));
    // Half the width at twice the scale is still 200 on screen, so the corners do not move and no
    // report is due.
    image->size = {100, 80};
    go->transform().SetLocalScale({2, 1, 1});  // same width on screen
    runner.StepFrame();
    EXPECT_EQ(reports.size(), 2u);
    // 120 x 2 is 240 wide, so the right edge is 100 + 120 = 220. The top is 50 + 10 from the
    // parent + 40 = 100.
    image->size = {120, 80};
    runner.StepFrame();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].max, (engine::Vector3{220, 100, 0}));
}

TEST_F(ScreenUtilitiesTest, PointerClickHandlerRaisesOnClickForAClickOnItsElement) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* dim = GameObject::Create("Dim", canvas);
    dim->AddComponent<engine::Image>()->size = {720, 1280};
    auto* handler = dim->AddComponent<PointerClickHandler>();
    int clicks = 0;
    handler->onClick.push_back([&] { ++clicks; });
    handler->onClick.push_back(nullptr);  // an empty slot is skipped
    runner.StepFrame();
    // The element sits at the canvas origin, so that point converted to screen coordinates hits
    // its middle whatever the screen size.
    const engine::Vector2 centre = engine::Canvas::CanvasToScreenPoint({0, 0});
    Events().PointerDown(centre);
    Events().PointerUp(centre);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);
    // The same click is repeated on a disabled handler to show that it no longer raises onClick.
    handler->SetEnabled(false);
    Events().PointerDown(centre);
    Events().PointerUp(centre);
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
