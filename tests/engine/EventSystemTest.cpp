/*
 * Feeds pointer and key events to an engine's event system, lets a frame deliver them, and
 * compares the hooks that reached the handlers with the expected sequence. Fed events stay queued
 * until a frame or a call to Deliver handles them, so a test feeds, steps and then takes the log,
 * which also empties it for the next check. Enter and exit follow what lies under the pointer,
 * while held and up go to the object that was pressed. A hit is looked for on the canvases first
 * and among the world's colliders after that.
 */
#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include "PointerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

using engine::GameObject;

TEST_F(PointerTest, PressAndReleaseInOneFrameArriveInOrderInThatFrame) {
    WorldTarget("cell", 0, 0);
    runner.StepFrame();
    events.PointerDown(At(0, 0));
    events.PointerUp(At(0, 0));
    EXPECT_EQ(Take(), Log{}) << "fed events wait for the next frame";
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.enter", "cell.down", "cell.up", "cell.click"}));
    // Three frames, because held would show from the frame after the press if the release had not
    // ended it.
    runner.RunFrames(3);
    EXPECT_EQ(Take(), Log{}) << "no held after the release, no second click";
}

TEST_F(PointerTest, EnterAndExitFollowThePointer) {
    WorldTarget("a", 0, 0);
    WorldTarget("b", 2, 0);
    events.PointerMove(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"a.enter"}));
    events.PointerMove(At(0.3f, 0.2f));
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{}) << "moving within the same object";
    // The pointer ends on the object it started on, so a system that looked only at the last
    // position of the frame would log nothing. Each queued move is hit-tested by itself: 2 leaves
    // a for b, 1 leaves b for nothing, 0 enters a again.
    events.PointerMove(At(2, 0));
    events.PointerMove(At(1, 0));  // the gap between the two cells
    events.PointerMove(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"a.exit", "b.enter", "b.exit", "a.enter"}));
}

TEST_F(PointerTest, HeldArrivesOncePerFrameFromTheFrameAfterThePress) {
    WorldTarget("cell", 0, 0);
    WorldTarget("other", 2, 0);
    // The press frame itself brings enter and down but no held; held starts one frame later and
    // then comes once a frame until the release.
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.enter", "cell.down"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.held"}));
    // The move is delivered before the frame's held, hence the order exit, enter, held. Hover goes
    // over to the other object while the press stays with the first.
    events.PointerMove(At(2, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.exit", "other.enter", "cell.held"})) << "held stays with the object pressed";
    // The release ends the press before held would be due, so this frame has no held. The pointer
    // stays over the other object, so there is no exit either.
    events.PointerUp(At(2, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.up"})) << "released elsewhere: up to the one pressed, no click";
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(PointerTest, ASecondDeliveryInAFrameAddsNoHeldAndKeepsTheKeys) {
    WorldTarget("cell", 0, 0);
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    Take();
    events.KeyDown(engine::Key::Escape);
    runner.StepFrame();
    // The step has already delivered this frame, so this call finds an empty queue. It must
    // neither send held a second time nor start a new key frame, which would clear the Escape
    // press before game code has read it.
    events.Deliver();  // a backend that also delivers by hand
    EXPECT_EQ(Take(), (Log{"cell.held"}));
    EXPECT_TRUE(events.GetKeyDown(engine::Key::Escape));
    events.PointerUp(At(0, 0));
    // Delivered without another step: the queue is worked off on each call, and only the
    // once-a-frame parts are held back.
    events.Deliver();
    EXPECT_EQ(Take(), (Log{"cell.up", "cell.click"})) << "what was fed since still goes";
}

TEST_F(PointerTest, ClickOnlyWhenReleasedOverTheObjectPressed) {
    WorldTarget("a", 0, 0);
    WorldTarget("b", 2, 0);
    // The click is decided at the release, by comparing the object then under the pointer with the
    // one pressed. Leaving for b and coming back in between does not cancel it.
    events.PointerDown(At(0, 0));
    events.PointerMove(At(2, 0));
    events.PointerMove(At(0, 0));
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.exit", "b.enter", "b.exit", "a.enter", "a.up", "a.click"}));

    // The press also moves the pointer, which gives the exit from a. With nothing pressed, the
    // later release over a sends neither up nor click.
    events.PointerDown(At(5, 5));  // on nothing
    events.PointerMove(At(0, 0));
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"a.exit", "a.enter"})) << "a press that began on nothing clicks nothing";
}

TEST_F(PointerTest, PressOnTheObjectAlreadyUnderThePointerDoesNotEnterAgain) {
    WorldTarget("cell", 0, 0);
    // Hovering first uses up the enter, since enter is sent on a change of the object under the
    // pointer and not on every press.
    events.PointerMove(At(0, 0));
    runner.StepFrame();
    Take();
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"cell.down"}));
}

TEST_F(PointerTest, NearestColliderWinsThenTheLaterOne) {
    // The last argument is the depth, and the smaller one is nearer. The farther target is made
    // last, so creation order alone would pick it; that order decides only between the two at -1.
    WorldTarget("far", 0, 0, 1);
    WorldTarget("near", 0, 0, -1);
    WorldTarget("sameAsNear", 0, 0, -1);
    WorldTarget("farther", 0, 0, 2);
    events.PointerDown(At(0, 0));
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"sameAsNear.enter", "sameAsNear.down", "sameAsNear.up", "sameAsNear.click"}));
}

TEST_F(PointerTest, InterfaceAboveTheWorldTakesTheHit) {
    WorldTarget("cell", 0, 0);
    GameObject* canvas = NewCanvas();
    UiTarget(canvas, "panel", 0, 0, 200, 200);  // canvas (0, 0) is world (0, 0) here
    // Nothing has been fed yet, so the panel is not counted as under the pointer although it
    // covers the centre.
    runner.StepFrame();
    EXPECT_FALSE(events.IsPointerOverUI());

    events.PointerDown(At(0, 0));
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"panel.enter", "panel.down", "panel.up", "panel.click"}));
    EXPECT_TRUE(events.IsPointerOverUI());

    // 1.5 world units right is 192 canvas units: outside the 200 x 200 panel.
    events.PointerMove(At(1.5f, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"panel.exit"}));
    EXPECT_FALSE(events.IsPointerOverUI());
    events.PointerMove(At(0.4f, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"panel.enter"})) << "51 canvas units right is still on the panel, above the cell";
}

TEST_F(PointerTest, ElementWithoutHandlerStillBlocksTheWorld) {
    WorldTarget("cell", 0, 0);
    UiTarget(NewCanvas(), "", 0, 0);  // a plain background image
    // The cell lies right under the image. The image takes the hit and has nobody to pass it to,
    // so the log stays empty instead of the hit falling through to the world.
    events.PointerDown(At(0, 0));
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{});
    EXPECT_TRUE(events.IsPointerOverUI());
}

TEST_F(PointerTest, DisabledGraphicRaycasterLetsThePointerPastItsCanvas) {
    GameObject* screen = NewCanvas();
    UiTarget(screen, "screen", 0, 0);
    GameObject* popup = NewCanvas(1);
    UiTarget(popup, "popup", 0, 0);
    auto* popupGate = popup->AddComponent<engine::GraphicRaycaster>();
    popupGate->SetEnabled(false);
    // Returns the fourth hook of a click, for example screen.click out of enter, down, up, click,
    // exit. The move away goes in the same frame, so that the next call starts from nothing and
    // gets its own enter; otherwise the click would sit at another index. Fewer than four hooks
    // read as "none".
    auto clickAtCentre = [&] {
        events.PointerDown(AtCanvas(0, 0));
        events.PointerUp(AtCanvas(0, 0));
        events.PointerMove(AtCanvas(1000, 1000));
        runner.StepFrame();
        const Log got = Take();
        return got.size() > 3 ? got[3] : std::string("none");
    };
    // The screen canvas has no raycaster component at this point and still takes the pointer: a
    // canvas is passed by when it has a disabled one, not when it has none.
    EXPECT_EQ(clickAtCentre(), "screen.click");
    popupGate->SetEnabled(true);
    EXPECT_EQ(clickAtCentre(), "popup.click");
    auto* screenGate = screen->AddComponent<engine::GraphicRaycaster>();
    // The popup's raycaster is enabled again by now, so the popup has to be hidden or it would
    // take the click before the world does.
    popup->SetActive(false);
    screenGate->SetEnabled(false);
    WorldTarget("cell", 0, 0);
    EXPECT_EQ(clickAtCentre(), "cell.click") << "no canvas takes it: the world does";
}

TEST_F(PointerTest, TopmostElementIsTheLastDrawn) {
    struct Case {
        const char* name;
        int firstOrder, secondOrder;
        const char* expected;
    };
    const Case cases[] = {
        {"later canvas on the same order", 0, 0, "second"},
        {"higher order wins though made first", 5, 0, "first"},
        {"higher order on the later canvas", 0, 1, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* first = NewCanvas(c.firstOrder);
        GameObject* second = NewCanvas(c.secondOrder);
        UiTarget(first, "first", 0, 0);
        UiTarget(second, "second", 0, 0);
        events.PointerDown(AtCanvas(0, 0));
        events.PointerUp(AtCanvas(0, 0));
        runner.StepFrame();
        const std::string tag = c.expected;
        EXPECT_EQ(Take(), (Log{tag + ".enter", tag + ".down", tag + ".up", tag + ".click"}));
        // Leaves the canvases before they go, so the next round starts with nothing hovered and
        // its log begins with enter. The step below also frees both canvases, which would
        // otherwise still lie under the next pair, and the last Take drops what that frame logged.
        events.PointerMove(AtCanvas(1000, 1000));
        first->Destroy();
        second->Destroy();
        runner.StepFrame();
        Take();
    }
}

TEST_F(PointerTest, ChildDrawsAboveParentAndLaterSiblingAboveEarlier) {
    GameObject* canvas = NewCanvas();
    GameObject* parent = UiTarget(canvas, "parent", 0, 0, 300, 300);
    UiTarget(parent, "child", 0, 0);
    UiTarget(canvas, "sibling", 120, 0);  // overlaps the parent's right part, not the child
    // The parent spans -150 to 150. At 0 the child covers it, at -100 it is bare, and at 120 the
    // sibling, added to the canvas after the parent, covers its right part.
    const std::pair<float, const char*> hits[] = {{0, "child"}, {-100, "parent"}, {120, "sibling"}};
    for (const auto& [x, tag] : hits) {
        SCOPED_TRACE(tag);
        events.PointerDown(AtCanvas(x, 0));
        events.PointerUp(AtCanvas(x, 0));
        runner.StepFrame();
        // From the second round on the log starts with the exit from the previous element, so only
        // the last entry is compared.
        const Log got = Take();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), std::string(tag) + ".click");
    }
}

TEST_F(PointerTest, TextLetsThePointerThroughAndInactiveElementsAreMissed) {
    GameObject* canvas = NewCanvas();
    UiTarget(canvas, "back", 0, 0);
    GameObject* label = GameObject::Create("label", canvas);
    // The label is made after the back element, is large enough to cover the centre and has a
    // handler. It would win if text took hits.
    label->AddComponent<engine::Text>()->size = {400, 400};
    label->AddComponent<PointerLog>(log, "label");
    GameObject* hidden = UiTarget(canvas, "hidden", 0, 0);
    hidden->SetActive(false);
    events.PointerDown(AtCanvas(0, 0));
    events.PointerUp(AtCanvas(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"back.enter", "back.down", "back.up", "back.click"}));
}

TEST_F(PointerTest, ButtonClickRunsListenersOnlyWhenInteractable) {
    GameObject* canvas = NewCanvas();
    GameObject* go = GameObject::Create("button", canvas);
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    // Adding 1 and 10 tells the listeners apart: 11 means that each ran once, while 1, 10 or 22
    // would show a missing or a repeated call.
    button->AddListener([&] { ++clicks; });
    button->AddListener([&] { clicks += 10; });
    // The icon on the button has no handler of its own: its hits go to the button.
    GameObject* icon = GameObject::Create("icon", go);
    icon->AddComponent<engine::Image>()->size = {40, 40};

    events.PointerDown(AtCanvas(0, 0));
    events.PointerUp(AtCanvas(0, 0));
    runner.StepFrame();
    EXPECT_EQ(clicks, 11);

    // Both ways in are tried, the pointer and a direct Click, since the flag has to stop either of
    // them.
    button->interactable = false;
    events.PointerDown(AtCanvas(0, 0));
    events.PointerUp(AtCanvas(0, 0));
    runner.StepFrame();
    button->Click();
    EXPECT_EQ(clicks, 11);

    button->interactable = true;
    go->SetActive(false);
    button->Click();
    EXPECT_EQ(clicks, 11) << "an inactive button does not click";
    // Active again, so that the unchanged count below comes from the removed listeners and not
    // from the hidden button.
    go->SetActive(true);
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 11);
}

TEST_F(PointerTest, ListenerMayClearTheListenersWhileTheyRun) {
    GameObject* go = GameObject::Create("button", NewCanvas());
    auto* button = go->AddComponent<engine::Button>();
    int after = 0;
    // This listener removes itself while it is being called. Click therefore has to work from
    // listeners that survive the clearing; walking the live list would skip the second one or read
    // freed memory.
    button->AddListener([&] { button->RemoveAllListeners(); });
    button->AddListener([&] { ++after; });
    button->Click();
    EXPECT_EQ(after, 1) << "the click in progress finishes with the listeners it began with";
    button->Click();
    EXPECT_EQ(after, 1);
}

TEST_F(PointerTest, EveryHandlerOnTheObjectReceivesIt) {
    GameObject* cell = WorldTarget("first", 0, 0);
    // Each event goes to both handlers, in the order they were added, before the next event
    // starts: both enters come before the first down.
    cell->AddComponent<PointerLog>(log, "second");
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"first.enter", "second.enter", "first.down", "second.down"}));
}

TEST_F(PointerTest, DestroyedOrHiddenObjectsReceiveNothingMore) {
    GameObject* cell = WorldTarget("cell", 0, 0);
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    Take();
    cell->Destroy();
    runner.StepFrame();  // held this frame, then it goes
    Take();
    // The pressed object has been freed by now. The release must find that out and drop its up and
    // click rather than call into the old object.
    events.PointerUp(At(0, 0));
    runner.RunFrames(2);
    EXPECT_EQ(Take(), Log{});

    GameObject* other = WorldTarget("other", 0, 0);
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    Take();
    // Hidden but not destroyed, and still the object pressed: it gets neither the up nor an exit.
    other->SetActive(false);
    events.PointerUp(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(PointerTest, EventsFedByAHandlerWaitForTheNextFrame) {
    class Feeder : public engine::Component, public engine::PointerHandler {
    public:
        explicit Feeder(std::vector<std::string>& log) : log_(log) {}
        // Feeds the release from inside the delivery of the press. If the delivery also took
        // events added while it runs, up would follow in the same frame, and a handler that keeps
        // feeding could hold that frame forever.
        void OnPointerDown(const engine::PointerEventData& d) override {
            log_.push_back("down");
            engine::EventSystem::Current()->PointerUp(d.screenPosition);
        }
        void OnPointerUp(const engine::PointerEventData&) override { log_.push_back("up"); }

    private:
        std::vector<std::string>& log_;
    };
    GameObject* g = GameObject::Create("feeder");
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<Feeder>(log);
    events.PointerDown(At(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"down"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"up"}));
}

TEST_F(PointerTest, KeysPressedAndReleasedInAFrameReadForThatFrameOnly) {
    // Escape goes down and up within one frame: both edges read true for that frame, while GetKey
    // gives the state at its end, released. Menu stays down, so its press edge lasts one frame and
    // GetKey goes on.
    events.KeyDown(engine::Key::Escape);
    events.KeyUp(engine::Key::Escape);
    events.KeyDown(engine::Key::Menu);
    runner.StepFrame();
    EXPECT_TRUE(events.GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(events.GetKeyUp(engine::Key::Escape));
    EXPECT_FALSE(events.GetKey(engine::Key::Escape));
    EXPECT_TRUE(events.GetKeyDown(engine::Key::Menu));
    EXPECT_TRUE(events.GetKey(engine::Key::Menu));
    EXPECT_FALSE(events.GetKeyUp(engine::Key::Menu));
    runner.StepFrame();
    EXPECT_FALSE(events.GetKeyDown(engine::Key::Escape));
    EXPECT_FALSE(events.GetKeyUp(engine::Key::Escape));
    EXPECT_FALSE(events.GetKeyDown(engine::Key::Menu));
    EXPECT_TRUE(events.GetKey(engine::Key::Menu)) << "still held";
    EXPECT_FALSE(events.GetKey(engine::Key::Count)) << "out of range reads as not pressed";
}

TEST_F(PointerTest, HandlersSeeWhereThePointerIs) {
    struct Where : engine::Component, engine::PointerHandler {
        engine::PointerEventData down;
        // Keeps a copy, because the checks run after the frame that delivered the event.
        void OnPointerDown(const engine::PointerEventData& d) override { down = d; }
    };
    GameObject* g = GameObject::Create("cell");
    g->transform().SetLocalPosition({1, -2, 0});
    g->AddComponent<engine::BoxCollider2D>();
    auto* where = g->AddComponent<Where>();
    events.PointerDown(At(1.25f, -2));
    runner.StepFrame();
    // One world unit is 128 pixels here and the centre is (360, 640): 1.25 * 128 = 160 to the
    // right and -2 * 128 = -256 down. The canvas position is the same offset counted from the
    // centre.
    EXPECT_EQ(where->down.screenPosition, (engine::Vector2{360 + 160, 640 - 256}));
    EXPECT_FLOAT_EQ(where->down.worldPosition.x, 1.25f);
    EXPECT_FLOAT_EQ(where->down.worldPosition.y, -2);
    EXPECT_EQ(where->down.canvasPosition, (engine::Vector2{160, -256}));
    // The pressed object is already filled in when OnPointerDown runs. No release is fed, so the
    // event system still reports it after the frame.
    EXPECT_EQ(where->down.pointerPress, g);
    EXPECT_EQ(events.pressed(), g);
    EXPECT_EQ(events.hovered(), g);
}

TEST(EventSystemEngine, OnePerEngineAndNoneWithoutOne) {
    testsupport::WithoutEngine([] { EXPECT_EQ(engine::EventSystem::Current(), nullptr); });
    engine::HeadlessRunner runner;
    engine::EventSystem* first = engine::EventSystem::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::EventSystem::Current(), first);
}
