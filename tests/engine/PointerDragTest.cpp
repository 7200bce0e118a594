/*
 * Tests how the event system turns a press into a click or a drag, and who gets the wheel. Three
 * nested images each carry a DragLog that either takes or declines what it is offered, and all of
 * them write to one log, so the order across elements can be compared. A drag or wheel turn is
 * offered from the element under the pointer up through its parents until one takes it. The last
 * test checks which element a raycast finds under a mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "PointerFixture.h"
#include "engine/ui/RectMask2D.h"

using engine::GameObject;

namespace {

// Logs presses, drags and wheel turns; takes drags and the wheel when `takes` is set.
class DragLog : public engine::Component, public engine::PointerHandler {
public:
    // Keeps a reference to the log, which must outlive the component.
    DragLog(std::vector<std::string>& log, std::string tag, bool takes) : log_(log), tag_(std::move(tag)), takes_(takes) {}

    void OnPointerDown(const engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Write("click"); }
    // The return value is the answer to the offer: false passes the drag on to the next parent,
    // true makes this component the receiver of OnDrag and OnEndDrag.
    bool OnBeginDrag(const engine::PointerEventData&) override {
        Write(takes_ ? "begin" : "decline");
        return takes_;
    }
    void OnDrag(const engine::PointerEventData& d) override {
        // Logs the whole distance from the press point, not the last step, in canvas units cut to
        // an integer.
        Write("drag " + std::to_string(static_cast<int>(d.canvasPosition.y - d.pressCanvasPosition.y)));
    }
    void OnEndDrag(const engine::PointerEventData&) override { Write("end"); }
    bool OnScroll(const engine::PointerEventData&, float notches) override {
        Write((takes_ ? "scroll " : "pass ") + std::to_string(static_cast<int>(notches)));
        return takes_;
    }

private:
    void Write(const std::string& what) { log_.push_back(tag_ + "." + what); }

    std::vector<std::string>& log_;
    std::string tag_;
    bool takes_;
};

}  // namespace

class PointerDragTest : public PointerTest {
protected:
    // outer (takes drags and the wheel) > middle (declines both) > inner (an image that logs)
    GameObject* canvas = NewCanvas();
    // The empty tag keeps UiTarget from adding a PointerLog, so DragLog is the only writer. All
    // three images share one centre; outer reaches 300 units to each side, middle 200 and inner
    // 100.
    GameObject* outer = UiTarget(canvas, "", 0, 0, 600, 600);
    GameObject* middle = UiTarget(outer, "", 0, 0, 400, 400);
    GameObject* inner = UiTarget(middle, "", 0, 0, 200, 200);

    PointerDragTest() {
        outer->AddComponent<DragLog>(log, "outer", true);
        middle->AddComponent<DragLog>(log, "middle", false);
        inner->AddComponent<DragLog>(log, "inner", false);
    }

    // Press at canvas (0, 0), move by dy in steps, release; the log of it all.
    Log PressMoveRelease(std::initializer_list<float> ys) {
        events.PointerDown(AtCanvas(0, 0));
        for (float y : ys)
            events.PointerMove(AtCanvas(0, y));
        // Releases at the last position moved to, so ys must hold at least one value.
        events.PointerUp(AtCanvas(0, *(ys.end() - 1)));
        runner.StepFrame();
        return Take();
    }
};

TEST_F(PointerDragTest, APressThatMovesLittleStaysAClick) {
    // What counts is the distance from the press point, not the path: the pointer travels 5 + 13 +
    // 20 = 38 units here but is never more than 12 away.
    EXPECT_EQ(PressMoveRelease({5, -8, 12}), (Log{"inner.down", "inner.up", "inner.click"}))
        << "12 canvas units is still within the threshold";
}

TEST_F(PointerDragTest, ADragIsOfferedUpTheParentsOnceAndTheReleaseIsNoClick) {
    // 13 units cross the threshold. Inner gets its up as soon as outer accepts, before the first
    // drag entry, and returning to 0 does not bring the click back.
    EXPECT_EQ(PressMoveRelease({13, 40, 0}),
              (Log{"inner.down", "inner.decline", "middle.decline", "outer.begin", "inner.up", "outer.drag 13",
                   "outer.drag 40", "outer.drag 0", "outer.end"}))
        << "the pressed element lets go when a parent takes the drag; back over it, no click";
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{}) << "nothing held after the drag was taken";
}

TEST_F(PointerDragTest, NobodyTakingTheDragKeepsThePressAsToday) {
    // A disabled component is not offered the drag, so nobody accepts. The offer made at 30 is not
    // repeated at 60.
    outer->GetComponent<DragLog>()->SetEnabled(false);
    EXPECT_EQ(PressMoveRelease({30, 60, 0}), (Log{"inner.down", "inner.decline", "middle.decline", "inner.up", "inner.click"}))
        << "offered once, then the press goes on and clicks where it went down";
}

TEST_F(PointerDragTest, TheThresholdIsInCanvasUnits) {
    // Twice the reference pixels: 20 px are 10 canvas units.
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>()) {
        // At twice the size the centre moves to pixel (720, 1280), and two pixels make one canvas
        // unit.
        c->pixelWidth = 1440;
        c->pixelHeight = 2560;
    }
    events.PointerDown({720, 1280});
    events.PointerMove({720, 1300});
    events.PointerUp({720, 1300});
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"inner.down", "inner.up", "inner.click"}));
    events.PointerDown({720, 1280});
    // 30 px are 15 canvas units, past the threshold that the 20 px move did not reach. There is no
    // release, so the log has no end entry.
    events.PointerMove({720, 1310});
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"inner.down", "inner.decline", "middle.decline", "outer.begin", "inner.up", "outer.drag 15"}));
}

TEST_F(PointerDragTest, ASecondPressEndsTheDragOfTheFirst) {
    events.PointerDown(AtCanvas(0, 0));
    events.PointerMove(AtCanvas(0, 50));
    // Pressed again without a release in between: outer must get its end before inner gets the new
    // down, and the second press is then an ordinary click.
    events.PointerDown(AtCanvas(0, 0));
    events.PointerUp(AtCanvas(0, 0));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"inner.down", "inner.decline", "middle.decline", "outer.begin", "inner.up", "outer.drag 50",
                           "outer.end", "inner.down", "inner.up", "inner.click"}));
    EXPECT_FALSE(events.IsDragging());
}

TEST_F(PointerDragTest, TheWheelIsOfferedUpTheParentsUntilTaken) {
    events.Scroll(AtCanvas(0, 0), -2);
    // 250 is beyond middle's 200 but within outer's 300, so outer is asked directly. 340 misses
    // all three and logs nothing.
    events.Scroll(AtCanvas(250, 0), 3);  // outside middle and inner
    events.Scroll(AtCanvas(340, 0), 1);  // outside everything
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"inner.pass -2", "middle.pass -2", "outer.scroll -2", "outer.scroll 3"}));
    EXPECT_FALSE(events.IsPointerDown()) << "the wheel presses nothing";
}

TEST_F(PointerDragTest, AMaskedElementIsHitOnlyInsideTheMaskRect) {
    // The inner element pokes out of a 100 x 100 mask on the middle one.
    middle->GetComponent<engine::Image>()->size = {100, 100};
    auto* mask = middle->AddComponent<engine::RectMask2D>();
    struct Case {
        float x;
        bool maskOn;
        GameObject* hit;
    };
    // The mask and middle's image end 50 units from the centre, inner at 100. At 49 inner is hit;
    // at 80 the mask cuts it off and middle does not reach that far, so outer is found. With the
    // mask disabled, inner is hit at 80 again.
    for (const Case& c : {Case{0, true, inner}, Case{49, true, inner}, Case{80, true, outer}, Case{80, false, inner}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.maskOn ? " masked" : " unmasked"));
        mask->SetEnabled(c.maskOn);
        EXPECT_EQ(events.Raycast(AtCanvas(c.x, 0)).object, c.hit);
    }
}
