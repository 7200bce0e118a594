// Stage 1's tutorial followed with the mouse in the real window, as a new player would: each step
// waited for until it shows, then answered with what it asks (the cell under the finger, the item
// button in the hole, the next button, or nothing while it opens cells itself), and inputs it does
// not ask for are refused. With DEEPFOLD_SHOTS naming a folder, each step leaves a PNG there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialUiManager.h"
#include "tables/StageTutorials.h"
#include "tables/TutorialData.h"
#include "tests/window/WindowFixture.h"

namespace {

using NSE = TutorialData::NextStepEvent;

// Both paths are resolved from the stage canvas's object. If an object on the way is renamed,
// FingerTip reports that no finger is shown and Caption returns an empty string.
constexpr const char* kFingerPath = "TutorialUi/Overlay/Finger";
constexpr const char* kCaptionTextPath = "TutorialUi/Overlay/Caption/TextBack/Text";

class WindowTutorialTest : public WindowFixture {
protected:
    // Its click count tells a tap that was let through from a refused one.
    StageInfo& Record() { return *Board()->stageInfo(); }

    // Where the finger's tip rests, on the screen; the finger must be shown.
    ::testing::AssertionResult FingerTip(engine::Vector2& at) {
        const engine::GameObject* finger = StageCanvas()->gameObject().FindChild(kFingerPath);
        // activeInHierarchy also catches a finger that is itself active under a hidden overlay. On
        // failure the out parameter is left as it was, so callers must assert the result before
        // using the point.
        if (!finger || !finger->activeInHierarchy())
            return ::testing::AssertionFailure() << "no finger is shown";
        const engine::Vector3 p = finger->transform().position();
        at = engine::Canvas::CanvasToScreenPoint({p.x, p.y});
        return ::testing::AssertionSuccess();
    }

    // Empty when the text object is missing, has no text component or is hidden, so the caller
    // needs only one check.
    std::string Caption() {
        const engine::GameObject* go = StageCanvas()->gameObject().FindChild(kCaptionTextPath);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text && go->activeInHierarchy() ? text->text() : std::string();
    }

    // A tap on the cell in slot (x, y) that the step does not ask for: the board gets it, the
    // tutorial keeps it from clicking, and the step stays on the screen.
    void ExpectRefusedTap(int x, int y) {
        SCOPED_TRACE("a refused tap on (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        TutorialUiManager* t = Tutorial();
        const TutorialData* step = t->CurrentStep();
        // The count is kept beside the step pointer because a step entered a second time would
        // have the same data but a higher count.
        const int entered = t->StepsEntered();
        const int clicks = Record().ClickCount();
        Cell* cell = Board()->CellAt(x, y);
        ASSERT_NE(cell, nullptr);
        // The cell must start closed, or the check after the tap that it is still closed would
        // prove nothing about the tap.
        ASSERT_FALSE(cell->IsOpen());
        // A tap that is wrongly let through may remove the cell, so the raw pointer is read again
        // only after this reference has shown the cell still lives.
        const engine::WeakRef<Cell> ref = cell;
        ASSERT_NO_FATAL_FAILURE(TapCell(*cell));
        // A tap that got through would need some frames to show its effect; checking at once could
        // miss it.
        StepFor(0.5);
        EXPECT_EQ(Record().ClickCount(), clicks);
        ASSERT_TRUE(ref) << "the cell went";
        EXPECT_FALSE(cell->IsOpen());
        // With the flag item selected, a tap marks a cell instead of opening it, so both outcomes
        // are ruled out.
        EXPECT_FALSE(cell->IsChecked());
        EXPECT_TRUE(WaitsForInput());
        EXPECT_EQ(t->StepsEntered(), entered);
        EXPECT_EQ(t->CurrentStep(), step);
        EXPECT_TRUE(TutorialStepReady());
    }
};

TEST_F(WindowTutorialTest, ANewPlayerFollowsStageOnesTutorialToItsEndAndWhatAStepDoesNotAskForIsRefused) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    const StageTutorials* steps = Manager()->GetStageTutorials(1);
    ASSERT_NE(steps, nullptr) << "stage 1 has no tutorial";
    // With no steps the loop below would not run at all, and the failure would only show up later
    // as missing refused taps.
    ASSERT_GT(steps->Count(), 0);
    ASSERT_NO_FATAL_FAILURE(EnterStage(1));
    TutorialUiManager* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsActive()) << "stage 1's tutorial did not start for a new player";

    bool refusedOnNext = false;
    bool refusedOnCell = false;
    for (int n = 1; n <= steps->Count(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        // Ready alone is not enough: the step just answered may still be ready for a moment. The
        // count of entered steps, equal to n, shows that the new one has come.
        ASSERT_TRUE(StepUntil([&] { return TutorialStepReady() && tutorial->StepsEntered() == n; }, 20))
            << "the step did not show; steps entered: " << tutorial->StepsEntered();
        const TutorialData* td = tutorial->CurrentStep();
        // Compares addresses: the step on show must be the table's own entry. Steps are counted
        // from 1 and the table from 0, so step 1 is entry 0.
        ASSERT_EQ(td, steps->GetTutorialDataByIndex(n - 1));
        SCOPED_TRACE(std::string(Name(td->nextStepEvent_)) + " " + td->text_);
        if (!td->text_.empty()) {
            const std::string caption = Caption();
            EXPECT_FALSE(caption.empty()) << "no caption";
            EXPECT_NE(caption, td->text_) << "the caption is its untranslated key";
        }
        const engine::UiElement* next = StageElement(StageSceneBuilder::kTutorialNextPath);
        ASSERT_NE(next, nullptr);
        // The button's element is looked up on every step, also where it is hidden; only its
        // active state has to follow the step's data.
        EXPECT_EQ(next->gameObject().activeInHierarchy(), td->nextButton_);
        StepFor(0.5);  // the finger's first bob
        // A key such as "a.b.flag" gives "flag". Without a dot, rfind returns npos, and adding 1
        // wraps it to 0, so the whole key is used.
        const std::string shot = td->text_.substr(td->text_.rfind('.') + 1);  // the key's last word
        ASSERT_NO_FATAL_FAILURE(Shot("tutorial-" + std::to_string(n) + "-" + shot));

        // Each case gives the one answer its step waits for. Nothing here waits for the next step;
        // the top of the loop does that.
        switch (td->nextStepEvent_) {
        case NSE::NSE_NextButton:
            // The cells are not dimmed, but they wait for the next button.
            if (!refusedOnNext && td->highLightType_ == TutorialData::HighLightType::HL_All) {
                // The cell in the last column and row: on a board 5 wide and 7 high, slot (4, 6).
                // It must still be closed, which ExpectRefusedTap asserts.
                ASSERT_NO_FATAL_FAILURE(ExpectRefusedTap(Board()->Width() - 1, Board()->Height() - 1));
                refusedOnNext = true;
            }
            ASSERT_NO_FATAL_FAILURE(ClickElement(next, "the tutorial's next button"));
            break;
        case NSE::NSE_UseItem: {
            // The dimming around the hole lets only the highlighted button be hit.
            for (const StageItemButton* b : Items()->Buttons())
                if (b->ID() != td->itemId_) {
                    // A hit test at the button's position, without pressing anything, so the step
                    // is not disturbed before its own item is tapped.
                    const engine::Vector3 p = b->transform().position();
                    EXPECT_FALSE(PointerHits(engine::Canvas::CanvasToScreenPoint({p.x, p.y}), b->gameObject()))
                        << b->gameObject().name() << " is not dimmed";
                }
            ASSERT_NO_FATAL_FAILURE(TapItem(td->itemId_));
            // The selection matters to a later cell step, where it decides whether the tap is
            // expected to flag or to open.
            EXPECT_EQ(Items()->SelectedItem(), Items()->GetItem(td->itemId_));
            break;
        }
        case NSE::NSE_CellClick: {
            // An x of -1 means the step names no cell, so there would be nothing to look up or
            // tap.
            ASSERT_NE(td->clickCell_.x, -1) << "a cell step without a finger";
            Cell* cell = Board()->CellAt(td->clickCell_.x, td->clickCell_.y);
            ASSERT_NE(cell, nullptr);
            ASSERT_FALSE(cell->IsOpen()) << "the finger points at an open cell";
            if (!refusedOnCell && td->identical_) {
                // A neighbour in the same row that is sure to differ from the asked cell: (0, 3)
                // gives (1, 3), and (4, 3) gives (0, 3).
                const int x = td->clickCell_.x == 0 ? 1 : 0;
                const int y = td->clickCell_.y;
                // If that slot is empty or its cell already open, the try is skipped and
                // refusedOnCell stays false, so a later step can still make it.
                if (const Cell* other = Board()->CellAt(x, y); other && !other->IsOpen()) {
                    ASSERT_NO_FATAL_FAILURE(ExpectRefusedTap(x, y));
                    refusedOnCell = true;
                }
            }
            engine::Vector2 tip;
            ASSERT_TRUE(FingerTip(tip));
            // Checked before the click, so that a finger drawn in the wrong place is reported as
            // that and not as a refused tap.
            ASSERT_TRUE(PointerHits(tip, cell->gameObject())) << "the finger is not on its cell";
            // Read before the click, since using the item may change the selection.
            const bool flag = Items()->SelectedItem() && Items()->SelectedItem()->ID() == ItemID::Item_ID_Check;
            const int clicks = Record().ClickCount();
            // Clicks where the finger points, not at the cell's own position, as a player
            // following the picture would.
            Click(tip);
            if (flag) {
                EXPECT_TRUE(cell->IsChecked()) << "the flag did not go on the cell";
                // Placing a flag is not counted as a click; opening a cell adds exactly one.
                EXPECT_EQ(Record().ClickCount(), clicks);
            } else {
                EXPECT_EQ(Record().ClickCount(), clicks + 1) << "the tap was not let through";
            }
            break;
        }
        case NSE::NSE_AutoOpenCell: {
            // Weak references, because a cell may be removed once it has opened; one that is gone
            // counts as opened in the wait below.
            std::vector<engine::WeakRef<Cell>> opening;
            for (const IntTwo& p : td->openCells_)
                opening.push_back(Board()->CellAt(p.x, p.y));
            const int clicks = Record().ClickCount();
            ASSERT_TRUE(StepUntil(
                [&] {
                    for (const engine::WeakRef<Cell>& c : opening)
                        if (c && !c->IsOpen())
                            return false;
                    return true;
                },
                10))
                << "the step did not open its cells";
            // Cells the tutorial opens by itself must not be charged to the player as clicks.
            EXPECT_EQ(Record().ClickCount(), clicks);
            break;
        }
        // FAIL leaves the test here; going on would only run into the wait for a next step that no
        // input can bring.
        default: FAIL() << "a step that waits for nothing the player can do";
        }
    }
    // These two flags keep the refusal checks from dropping out unnoticed when the tutorial's
    // steps change.
    EXPECT_TRUE(refusedOnNext) << "no next-button step with cells in sight to try a refused tap on";
    EXPECT_TRUE(refusedOnCell) << "no cell step to try a refused tap on";

    // The answer to the last step does not have to end the tutorial in the same frame, so its end
    // is waited for.
    ASSERT_TRUE(StepUntil([&] { return !tutorial->IsActive(); }, 10)) << "the tutorial did not end";
    EXPECT_TRUE(tutorial->Finished());
    // Equal counts show that no step was entered twice on the way.
    EXPECT_EQ(tutorial->StepsEntered(), steps->Count());
    EXPECT_FALSE(tutorial->IsShown());
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_NO_FATAL_FAILURE(Shot("tutorial-end"));
    // The tutorial must leave the stage open for the player to go on with.
    EXPECT_FALSE(StageEnded());
}

}  // namespace
