/*
 * Plays pointer and wheel events against a scroll view and checks where its content ends up, how
 * often it reports a change and whether the button on it clicks. Events are queued on the
 * fixture's event source and take effect in the next StepFrame, so the events sent between two
 * steps count as one frame. The content's local y is the scroll position: 0 at one end, view
 * height minus content height at the other.
 */
#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;

// A 600 x 800 view at the canvas centre onto 2000 units of content (so it scrolls from 0 down to
// -1200), with a button on the content at (0, -200).
class ScrollRectTest : public PointerTest {
protected:
    // Members are made in the order they are declared, and each object needs the one above it as
    // its parent, so this order must stay.
    GameObject* canvas = NewCanvas();
    GameObject* view = GameObject::Create("view", canvas);
    GameObject* content = GameObject::Create("content", view);
    GameObject* buttonObj = GameObject::Create("button", content);
    engine::ScrollRect* scroll = view->AddComponent<engine::ScrollRect>();
    engine::Button* button = buttonObj->AddComponent<engine::Button>();
    int clicks = 0;
    int changes = 0;

    ScrollRectTest() {
        scroll->size = {600, 800};
        scroll->content = content;
        scroll->contentHeight = 2000;
        view->AddComponent<engine::RectMask2D>();
        buttonObj->transform().SetLocalPosition({0, -200, 0});
        button->size = {200, 100};
        button->AddListener([this] { ++clicks; });
        scroll->AddValueChangedListener([this] { ++changes; });
        // Lets the components start before a test sends its first event.
        runner.StepFrame();
    }

    float ContentY() const { return content->transform().localPosition().y; }
    // Moves the content behind the scroll view's back, so it counts as no change and is not held
    // to the range.
    void SetContentY(float y) { content->transform().SetLocalPosition({0, y, 0}); }
};

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerWithinItsRange) {
    EXPECT_FLOAT_EQ(scroll->MinContentY(), -1200);
    events.PointerDown(AtCanvas(0, 300));
    runner.StepFrame();
    struct Step {
        float pointerY;
        float contentY;
    };
    // The content is placed from where the drag began, not from the last move. Pressed at 300, a
    // pointer at -2000 asks for -2300 and gets -1200; back at -1900 it still asks for -2200, so
    // nothing moves. Adding up single moves would give -1100 there.
    for (const Step& s : {Step{250, -50}, Step{-200, -500}, Step{-2000, -1200}, Step{-1900, -1200}, Step{200, -100},
                          Step{1000, 0}}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << s.pointerY);
        const int before = changes;
        events.PointerMove(AtCanvas(0, s.pointerY));
        runner.StepFrame();
        EXPECT_FLOAT_EQ(ContentY(), s.contentY);
        EXPECT_EQ(changes, before + (s.pointerY == -1900 ? 0 : 1)) << "one change per move, none when held at the end";
    }
    events.PointerUp(AtCanvas(0, 1000));
    runner.StepFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, AButtonOnTheContentStillClicksWhenThePointerStays) {
    // A move of 10 still counts as staying: it clicks, and the content does not follow even by
    // those 10.
    for (float dy : {0.0f, 10.0f}) {
        SCOPED_TRACE(testing::Message() << "moved " << dy);
        clicks = 0;
        events.PointerDown(AtCanvas(0, -200));
        events.PointerMove(AtCanvas(0, -200 + dy));
        events.PointerUp(AtCanvas(0, -200 + dy));
        runner.StepFrame();
        EXPECT_EQ(clicks, 1);
        EXPECT_FLOAT_EQ(ContentY(), 0);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    scroll->inertia = false;  // the content stays where the pointer left it
    SetContentY(-600);
    buttonObj->transform().SetLocalPosition({0, 400, 0});  // at canvas (0, -200) again
    // Press and release share one point over the button, so only the drag in between can have
    // cancelled the click.
    events.PointerDown(AtCanvas(0, -200));
    events.PointerMove(AtCanvas(0, -300));
    runner.StepFrame();
    EXPECT_FLOAT_EQ(ContentY(), -700);
    events.PointerMove(AtCanvas(0, -200));
    events.PointerUp(AtCanvas(0, -200));
    runner.StepFrame();
    EXPECT_FLOAT_EQ(ContentY(), -600) << "back where it started, the button under the pointer again";
    EXPECT_EQ(clicks, 0);
    // One for each frame that moved the content: to -700 and back to -600.
    EXPECT_EQ(changes, 2);
}

TEST_F(ScrollRectTest, TheWheelScrollsByNotchesWithinTheRange) {
    SetContentY(-500);  // placed by code: read, not cached
    struct Turn {
        float x;
        float notches;
        float contentY;
    };
    // Towards the player (negative) the content moves up, as under a finger that swipes up.
    for (const Turn& t : {Turn{0, -2, -380}, Turn{0, 1, -440}, Turn{0, -20, 0}, Turn{0, 30, -1200}, Turn{0, -1, -1140},
                          Turn{350, -1, -1140}}) {
        SCOPED_TRACE(testing::Message() << t.notches << " notches at x " << t.x);
        events.Scroll(AtCanvas(t.x, -200), t.notches);  // over the button, or outside the view
        runner.StepFrame();
        // One notch is 60 units: -500 + 2 * 60 = -380, then -380 - 60 = -440. Twenty notches would
        // reach 760 and stop at 0; thirty the other way stop at -1200.
        EXPECT_FLOAT_EQ(ContentY(), t.contentY);
    }
    // The sixth turn is at x 350, beyond the view's half width of 300, and changes nothing.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, AfterAFlingTheContentGlidesOnAndSettlesEvenWhenGameTimeStands) {
    // With game time stopped, the glide can only run on unscaled time.
    engine::Time::SetTimeScale(0);
    events.PointerDown(AtCanvas(0, 300));
    runner.StepFrame();
    for (int i = 1; i <= 6; ++i) {
        // One move per frame gives the scroll view a steady speed to carry on with after the
        // release.
        events.PointerMove(AtCanvas(0, 300 - 10.0f * i));
        runner.StepFrame();
    }
    events.PointerUp(AtCanvas(0, 240));
    runner.StepFrame();
    const float released = ContentY();
    EXPECT_LT(scroll->velocity(), 0);
    runner.StepFrame();
    EXPECT_LT(ContentY(), released) << "it glides on downwards";
    const int changesAtRelease = changes;
    runner.RunFor(10);
    // Exactly zero, not merely small: the glide has to end, or the content would creep on and keep
    // reporting changes.
    EXPECT_EQ(scroll->velocity(), 0);
    const float settled = ContentY();
    EXPECT_LT(settled, released - 5);
    // It stopped short of the end, so it was the slowing down that halted it and not the range.
    EXPECT_GT(settled, -1200);
    EXPECT_GT(changes, changesAtRelease);
    runner.RunFor(1);
    EXPECT_FLOAT_EQ(ContentY(), settled);
}

TEST_F(ScrollRectTest, AFlingStopsAtTheEndAndWithoutInertiaTheContentStopsAtOnce) {
    for (bool inertia : {true, false}) {
        SCOPED_TRACE(inertia ? "inertia" : "no inertia");
        scroll->inertia = inertia;
        // Both rounds start here, since the first one leaves the content at the end.
        SetContentY(-1100);
        events.PointerDown(AtCanvas(0, 300));
        runner.StepFrame();
        for (int i = 1; i <= 4; ++i) {
            events.PointerMove(AtCanvas(0, 300 - 20.0f * i));
            runner.StepFrame();
        }
        events.PointerUp(AtCanvas(0, 220));
        runner.StepFrame();
        runner.RunFor(3);
        // Four moves of 20 bring the content to -1180. The glide would go past the last 20 units
        // and is held at -1200; without inertia it stays where the pointer left it.
        EXPECT_FLOAT_EQ(ContentY(), inertia ? -1200 : -1180);
        EXPECT_EQ(scroll->velocity(), 0);
    }
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewDoesNotMove) {
    // 800 - 500 would put the lower end at +300, above the upper one; such content has no range,
    // and neither drag nor wheel moves it.
    scroll->contentHeight = 500;
    events.PointerDown(AtCanvas(0, 300));
    events.PointerMove(AtCanvas(0, 100));
    events.PointerUp(AtCanvas(0, 100));
    events.Scroll(AtCanvas(0, 0), -3);
    runner.RunFrames(3);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsNotHit) {
    buttonObj->transform().SetLocalPosition({0, -600, 0});  // below the view's bottom edge at -400
    events.PointerDown(AtCanvas(0, -600));
    events.PointerUp(AtCanvas(0, -600));
    runner.StepFrame();
    EXPECT_EQ(clicks, 0);
    // No drag or wheel turn would bring the content here, above its range; the test only needs the
    // button at -600 + 400 = -200, inside the view.
    SetContentY(400);  // scrolled into view
    events.PointerDown(AtCanvas(0, -200));
    events.PointerUp(AtCanvas(0, -200));
    runner.StepFrame();
    EXPECT_EQ(clicks, 1);
}
