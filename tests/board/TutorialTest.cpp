// The stage tutorial on the real stage scene: what ends each kind of step, the inputs it refuses,
// the next button's countdown, skipping and finishing, when it runs at all, and what a step shows
// (the dimmed screen around its hole, the finger, the caption, the second marker).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialUiManager.h"
#include "tables/StageTutorials.h"
#include "tables/UiTranslator.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using HL = TutorialData::HighLightType;
using NSE = TutorialData::NextStepEvent;

// Open (0, 1) shows 1 (the gem above it); nothing here floods.
constexpr const char* kBoard =
    "G . .\n"
    ". . .\n"
    ". . M\n";
// Pictures are read from the top: the first line is y = 2 on this board and the last is y = 0, so
// (0, 1) is the first cell of the middle line.
constexpr const char* kClosed =
    "# # #\n"
    "# # #\n"
    "# # #\n";
constexpr const char* kOneOpen =
    "# # #\n"
    "1 # #\n"
    "# # #\n";

// The eleven columns that the step rows below fill in this order. In 1,,All,,,,,,,true,b the stage
// is 1, everything is highlighted, the next button is on and b is the caption key.
constexpr const char* kHeader =
    "Stage,FocusPos,HighLightSize,RoundMask,OpenCell,ClickCell,IdenticalCellClick,SubMarker,TutorialItem,"
    "NextButton,Text\n";
// Steps that wait for the next button, to follow the step under test.
constexpr const char* kThenB = "1,,All,,,,,,,true,b\n";
constexpr const char* kThenC = "1,,All,,,,,,,true,c\n";

// Supplies the rows as the tutorial table and the items the player holds. An item with a count of
// 0 is owned without units, which is not the same as not being listed.
Level Steps(std::string rows, std::vector<ItemData> items = {}) {
    Level lv;
    lv.tables = {{"StageTutorialTbl.csv", kHeader + rows}};
    lv.items = std::move(items);
    return lv;
}

class TutorialTest : public BoardFixture {
protected:
    TutorialUiManager& Tutorial() const { return *Canvas().TutorialUi(); }
    engine::GameObject* Ui(std::string_view path) const { return Canvas().gameObject().FindChild(path); }
    engine::GameObject* Overlay() const { return Ui("TutorialUi/Overlay"); }
    engine::GameObject* Part(std::string_view name) const {
        return Ui(std::string("TutorialUi/Overlay/") + std::string(name));
    }
    // The caption key of the step on the screen, "-" when none is.
    std::string Shown() const {
        // The pointer is null when no step is on the screen. text_ is the raw key, so tests can
        // name steps by a single letter whatever the language.
        const TutorialData* td = Tutorial().CurrentStep();
        return td ? td->text_ : "-";
    }
    // The step's contents are up (the skip button comes with them).
    bool StepUp() const { return Ui(StageSceneBuilder::kTutorialSkipPath)->activeInHierarchy(); }
    // ASSERT_TRUE in a helper returns from the helper alone, so a test goes on after a failure
    // here and its own checks have to catch the rest.
    void RunUntilStepUp() { ASSERT_TRUE(Runner().RunUntil([&] { return StepUp(); }, 2)) << "no step came up"; }
    // Starts the stage with its steps, ends the goal window and waits for the first step to show.
    void Begin(const Level& lv, std::string_view picture = kBoard) {
        // The order matters: the goal window has to end before a step is entered, and the step's
        // contents come up later still. Waiting for them lets a test send its input to a step that
        // is fully shown.
        StartStage(picture, lv);
        BeginPlay();
        RunUntilStepUp();
    }
    // Press and release on an interface object under the stage screen; the frame is run.
    void Tap(std::string_view path) {
        // Looks up the object and presses at its place on the screen. Going through the event
        // system means that a panel in front can take the press, as it would for a player. Down
        // and up fall in one frame, which makes it a short tap.
        engine::GameObject* go = Ui(path);
        ASSERT_NE(go, nullptr) << path;
        const engine::Vector3 at = go->transform().position();
        const engine::Vector2 p = engine::Canvas::CanvasToScreenPoint({at.x, at.y});
        engine::EventSystem::Current()->PointerDown(p);
        engine::EventSystem::Current()->PointerUp(p);
        StepFrame();
    }
    void TapNext() { Tap(StageSceneBuilder::kTutorialNextPath); }
    ItemID Selected() const {
        const BaseItem* item = Canvas().ItemManager()->SelectedItem();
        return item ? item->ID() : ItemID::Item_ID_None;
    }
    // Units of the item in the player's list; -1 when the player has no record of it.
    int Held(ItemID id) const {
        // Tells an item owned with 0 units from one not owned at all, the difference that decides
        // whether steps with the flag or the switch can run.
        for (const ItemData& d : Manager().PlayerItemList())
            if (d.itemId_ == id)
                return d.count_;
        return -1;
    }
    int Flagged() const {
        int n = 0;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                if (const Cell* c = CellAt(x, y); c && c->IsChecked())
                    ++n;
        return n;
    }
    // The table never writes NSE_All; a step loaded for this stage is turned into one.
    void MakeAll(int step) {
        // Changes the loaded step itself, so it has to come after StartStage, when the table is
        // there, and before BeginPlay, which leads to the step being shown. Steps are counted from
        // 0.
        const StageTutorials* steps = Manager().GetStageTutorials(1);
        ASSERT_NE(steps, nullptr);
        const_cast<TutorialData*>(steps->GetTutorialDataByIndex(step))->nextStepEvent_ = NSE::NSE_All;
    }
};

// Each case shows step a, makes its input and looks twice: right after it, and when the board
// waits for input again. Input that starts a board turn hides the overlay and b comes up once that
// turn has run; input without a turn brings b at once. Steps that open cells themselves need no
// input and still show a at the first look.
TEST_F(TutorialTest, EachKindOfStepEndsByItsOwnInput) {
    const struct Case {
        const char* what;
        std::string step;  // the first step, "a"; the second, "b", waits for the next button
        std::vector<ItemData> items;
        std::function<void()> act;
        bool all;                // the first step is made an NSE_All step
        const char* rightAfter;  // the step shown right after the input ("-": the overlay hid)
        int clicks;
        const char* seen;
        ItemID selected;
    } cases[] = {
        {"a click on the cell the step points at", "1,,All,,,0:1,true,,,,a\n", {},
         [this] { Click(0, 1); }, false, "-", 1, kOneOpen, ItemID::Item_ID_None},
        {"a click anywhere when it need not be on that cell", "1,,All,,,2:2,false,,,,a\n", {},
         [this] { Click(0, 1); }, false, "-", 1, kOneOpen, ItemID::Item_ID_None},
        {"the item the step names, which then waits for its aim", "1,,All,,,,,,check,,a\n",
         {{ItemID::Item_ID_Check, 0}}, [this] { ASSERT_TRUE(TapItem(ItemID::Item_ID_Check)); }, false,
         "b", 0, kClosed, ItemID::Item_ID_Check},
        {"the switch, which starts a board turn", "1,,All,,,,,,explode,,a\n", {{ItemID::Item_ID_Explode, 0}},
         [this] { ASSERT_TRUE(TapItem(ItemID::Item_ID_Explode)); }, false, "-", 0, kClosed,
         ItemID::Item_ID_None},
        {"the next button", "1,,All,,,,,,,true,a\n", {}, [this] { TapNext(); }, false, "b", 0, kClosed,
         ItemID::Item_ID_None},
        {"its own cells opened", "1,,All,,0:1,,,,,,a\n", {}, [] {}, false, "a", 0, kOneOpen,
         ItemID::Item_ID_None},
        {"a step of every kind at once, left with the turn of its own cells", "1,,All,,0:1,,,,,,a\n", {},
         [] {}, true, "a", 0, kOneOpen, ItemID::Item_ID_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(kBoard, Steps(c.step + kThenB, c.items));
        if (c.all)
            MakeAll(0);
        BeginPlay();
        RunUntilStepUp();
        ASSERT_EQ(Shown(), "a");
        c.act();
        EXPECT_EQ(Shown(), c.rightAfter);
        ASSERT_TRUE(RunUntilInput());
        RunUntilStepUp();
        EXPECT_EQ(Shown(), "b");
        // Two entries and no more: the input ends a alone and is not taken for b as well.
        EXPECT_EQ(Tutorial().StepsEntered(), 2);
        // A click on a cell is the input that costs a click here; items, the next button and cells
        // the step opens itself leave the count at 0.
        EXPECT_EQ(Info().ClickCount(), c.clicks);
        EXPECT_EQ(Seen(), c.seen);
        EXPECT_EQ(Selected(), c.selected);
    }
}

// The first step has the flag chosen, so the click in the second marks the cell instead of opening
// it. A mark starts no turn, so the next step follows at once and the board stays in InputWait.
TEST_F(TutorialTest, AFlagOnTheCellTheStepPointsAtMovesOnWithoutATurn) {
    Begin(Steps("1,,All,,,,,,check,,a\n1,,All,,,1:1,true,,,,f\n" + std::string(kThenB), {{ItemID::Item_ID_Check, 0}}));
    ASSERT_TRUE(TapItem(ItemID::Item_ID_Check));
    RunUntilStepUp();
    ASSERT_EQ(Shown(), "f");
    Click(1, 1);
    EXPECT_EQ(Shown(), "b");
    EXPECT_TRUE(CellAt(1, 1)->IsChecked());
    EXPECT_EQ(Board().State(), StageState::InputWait);
    EXPECT_EQ(Info().ClickCount(), 0);
}

// Each case sends step a an input of the wrong kind or on the wrong cell and expects the step, the
// board, the marks, the click count and the chosen item to stay as they were.
TEST_F(TutorialTest, AShownStepRefusesEveryOtherInputAndNothingChanges) {
    // Both items are owned, so a refusal comes from the step and not from a missing button.
    const std::vector<ItemData> items = {{ItemID::Item_ID_Check, 0}, {ItemID::Item_ID_Explode, 0}};
    const struct Case {
        const char* what;
        std::string step;  // "a"
        bool all;          // made an NSE_All step
        std::function<void()> act;
    } cases[] = {
        {"another cell than the one a click must be on", "1,,All,,,0:1,true,,,,a\n", false,
         [this] { Click(1, 1); }},
        {"a long press, and its release, on another cell", "1,,All,,,0:1,true,,,,a\n", false,
         [this] { Flag(1, 1); }},
        {"an item button while a cell is asked for", "1,,All,,,0:1,false,,,,a\n", false,
         [this] { ASSERT_TRUE(TapItem(ItemID::Item_ID_Check)); }},
        {"another item than the one the step names", "1,,All,,,,,,check,,a\n", false,
         [this] { ASSERT_TRUE(TapItem(ItemID::Item_ID_Explode)); }},
        {"a cell click while the next button waits", "1,,All,,,,,,,true,a\n", false,
         [this] { Click(0, 1); }},
        {"a long press while the next button waits", "1,,All,,,,,,,true,a\n", false,
         [this] { Flag(0, 1); }},
        {"the next button's handler while the button is hidden", "1,,All,,,0:1,false,,,,a\n", false,
         [this] { Tutorial().OnClickNextButton(); }},
        {"the next button of a step of every kind", "1,,All,,,,,,,true,a\n", true,
         [this] { TapNext(); }},
        {"a click on a step of every kind", "1,,All,,,,,,,true,a\n", true, [this] { Click(0, 1); }},
        {"an item on a step of every kind", "1,,All,,,,,,,true,a\n", true,
         [this] { ASSERT_TRUE(TapItem(ItemID::Item_ID_Check)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(kBoard, Steps(c.step + kThenB, items));
        if (c.all)
            MakeAll(0);
        BeginPlay();
        RunUntilStepUp();
        c.act();
        // Half a second lets a turn started by mistake show itself, and is well short of the ten
        // seconds after which the next button would move on by itself.
        RunFor(0.5);
        EXPECT_EQ(Shown(), "a");
        EXPECT_EQ(Tutorial().StepsEntered(), 1);
        EXPECT_EQ(Board().State(), StageState::InputWait);
        EXPECT_EQ(Seen(), kClosed);
        EXPECT_EQ(Flagged(), 0);
        EXPECT_EQ(Info().ClickCount(), 0);
        EXPECT_EQ(Selected(), ItemID::Item_ID_None);
    }
}

// Lets step a run out, leaves b by a press after two seconds and lets c run out, to show that each
// step gets its own ten seconds and that a stopped countdown does not act later.
TEST_F(TutorialTest, TheNextButtonCountsDownTenSecondsAndAPressStopsItsCountdown) {
    Begin(Steps("1,,All,,,,,,,true,a\n" + std::string(kThenB) + kThenC));
    const engine::Text* countdown =
        Ui(std::string(StageSceneBuilder::kTutorialNextPath) + "/Countdown")->GetComponent<engine::Text>();
    const double shownA = Now();
    EXPECT_EQ(countdown->text(), "10");
    RunFor(9.9);
    // About 0.1 s is left and is shown as 1: the display rounds up, so it does not read 0 while
    // the step still waits.
    EXPECT_EQ(countdown->text(), "1");
    EXPECT_EQ(Shown(), "a");
    ASSERT_TRUE(Runner().RunUntil([&] { return Tutorial().StepsEntered() == 2; }, 1));
    EXPECT_NEAR(Now() - shownA, 10.0, 1e-3);  // timed out as if pressed

    RunUntilStepUp();
    const double shownB = Now();
    RunFor(2);
    TapNext();
    EXPECT_EQ(Shown(), "c");
    RunUntilStepUp();
    const double shownC = Now();
    EXPECT_EQ(countdown->text(), "10");
    // B's countdown would have run out here; C keeps its own ten seconds.
    RunFor(shownB + 10.2 - Now());
    EXPECT_EQ(Shown(), "c");
    EXPECT_EQ(Tutorial().StepsEntered(), 3);
    // At 10.2 s after B was shown, C has used up 8.2 s less its own dimmed moment, so its end is
    // still ahead and is expected within three seconds.
    ASSERT_TRUE(Runner().RunUntil([&] { return Tutorial().Finished(); }, 3));
    EXPECT_NEAR(Now() - shownC, 10.0, 1e-3);
}

// The last step is left once without a board turn and once with one. By the button the tutorial is
// over at once; by a click it is over when the turn reaches its Tutorial state. From then on marks
// and clicks work as on a stage without steps.
TEST_F(TutorialTest, LeavingTheLastStepEndsTheTutorialAndEveryInputPasses) {
    const struct Case {
        const char* what;
        const char* last;
        std::function<void()> leave;
    } cases[] = {
        {"by the next button, at once", "1,,All,,,,,,,true,z\n", [this] { TapNext(); }},
        {"by a click, at the turn's Tutorial state", "1,,All,,,0:1,true,,,,z\n",
         [this] { Click(0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The log is kept over the cases.
        const auto logged = [&, s1 = Logged("step 1 of 2"), s2 = Logged("step 2 of 2"),
                             end = Logged("TutorialUiManager finished")] {
            // Differences from the counts taken when the lambda was made, in the order first step,
            // second step, finished; plain counts would include the lines of the case before.
            return std::vector<int>{Logged("step 1 of 2") - s1, Logged("step 2 of 2") - s2,
                                    Logged("TutorialUiManager finished") - end};
        };
        Begin(Steps(std::string(kThenB) + c.last, {{ItemID::Item_ID_Check, 0}}));
        TapNext();
        RunUntilStepUp();
        ASSERT_EQ(Shown(), "z");
        EXPECT_FALSE(Tutorial().Finished());
        c.leave();
        ASSERT_TRUE(RunUntilInput());
        EXPECT_TRUE(Tutorial().Finished());
        EXPECT_FALSE(Tutorial().IsActive());
        EXPECT_FALSE(Tutorial().IsShown());
        EXPECT_EQ(Tutorial().StepsEntered(), 2);
        EXPECT_FALSE(Overlay()->activeSelf());
        EXPECT_EQ(Logged("TutorialUiManager step 1 of 2"), Logged("step 1 of 2"));
        EXPECT_EQ(logged(), (std::vector<int>{1, 1, 1}));
        Flag(2, 2);
        EXPECT_TRUE(CellAt(2, 2)->IsChecked());
        Click(1, 2);
        EXPECT_TRUE(CellAt(1, 2)->IsOpen());
        ASSERT_TRUE(RunUntilInput());
        EXPECT_EQ(logged(), (std::vector<int>{1, 1, 1}));  // later turns leave it finished
    }
}

// Skipping and finishing are different ends: after a skip the tutorial is inactive but Finished
// stays false, and the log has a skipped line and no finished one.
TEST_F(TutorialTest, TheSkipButtonEndsTheTutorialForTheRestOfTheStage) {
    Begin(Steps("1,,All,,,0:1,true,,,,a\n" + std::string(kThenB), {{ItemID::Item_ID_Check, 0}}));
    Tap(StageSceneBuilder::kTutorialSkipPath);
    EXPECT_FALSE(Tutorial().IsActive());
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_FALSE(Tutorial().Finished());
    EXPECT_EQ(Tutorial().CurrentStep(), nullptr);
    EXPECT_EQ(Logged("TutorialUiManager skipped"), 1);
    // The click the step asked for no longer matters; neither do turns.
    Click(1, 1);
    // The step asked for a click on (0, 1) and would have refused one on (1, 1), so the open cell
    // shows that the step has lost its hold.
    EXPECT_TRUE(CellAt(1, 1)->IsOpen());
    ASSERT_TRUE(RunUntilInput());
    Flag(2, 2);
    EXPECT_TRUE(CellAt(2, 2)->IsChecked());
    EXPECT_EQ(Tutorial().StepsEntered(), 1);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(Logged("TutorialUiManager finished"), 0);
}

// Mine scope and row opener steps need a unit for each step that names the item, so two steps and
// one unit do not run. The flag and the switch need only be owned, even with 0 units.
TEST_F(TutorialTest, ItRunsOnlyWhenThePlayerHoldsWhatItsStepsUse) {
    const struct Case {
        const char* what;
        std::string rows;
        std::vector<ItemData> items;
        bool runs;
        ItemData held;  // afterwards: the item the steps name, with the units the player holds
    } cases[] = {
        {"a stage without steps", "2,,All,,,,,,,true,a\n", {}, false, {}},
        {"two mine scope steps and one mine scope", "1,,All,,,,,,minescope,,a\n1,,All,,,,,,minescope,,b\n",
         {{ItemID::Item_ID_Minescope, 1}}, false, {ItemID::Item_ID_Minescope, 1}},
        {"two mine scope steps and two mine scopes", "1,,All,,,,,,minescope,,a\n1,,All,,,,,,minescope,,b\n",
         {{ItemID::Item_ID_Minescope, 2}}, true, {ItemID::Item_ID_Minescope, 2}},
        {"a row opener step and none owned", "1,,All,,,,,,hline,,a\n", {{ItemID::Item_ID_Check, 3}}, false, {}},
        {"two flag steps and the flag owned without units", "1,,All,,,,,,check,,a\n1,,All,,,,,,check,,b\n",
         {{ItemID::Item_ID_Check, 0}}, true, {ItemID::Item_ID_Check, 0}},
        {"a flag step and no flag", "1,,All,,,,,,check,,a\n", {{ItemID::Item_ID_Explode, 1}}, false, {}},
        {"a switch step and the switch without units", "1,,All,,,,,,explode,,a\n", {{ItemID::Item_ID_Explode, 0}},
         true, {ItemID::Item_ID_Explode, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Won before, so the tutorial hands nothing over.
        Level lv = Steps(c.rows, c.items);
        lv.won = true;
        StartStage(kBoard, lv);
        // Already decided when the stage has started, before the goal window ends.
        EXPECT_EQ(Tutorial().IsActive(), c.runs);
        BeginPlay();
        RunFor(0.5);
        EXPECT_EQ(Tutorial().IsShown(), c.runs);
        EXPECT_EQ(Overlay()->activeSelf(), c.runs);
        EXPECT_EQ(Shown(), c.runs ? "a" : "-");
        if (c.held.itemId_ != ItemID::Item_ID_None) {
            EXPECT_EQ(Held(c.held.itemId_), c.held.count_);
        }
        if (!c.runs) {
            Click(0, 1);
            EXPECT_TRUE(CellAt(0, 1)->IsOpen());
        }
    }
}

// Tops up to the need and no further: one mine scope and two steps give 2, while three nine-cell
// openers and one step stay 3. The flag is handed over once although two steps name it, and a
// switch owned with 0 units stays at 0.
TEST_F(TutorialTest, UntilTheStageIsWonItHandsOverWhatItsStepsUse) {
    const struct Case {
        const char* what;
        std::string rows;
        std::vector<ItemData> items;
        ItemData held;  // afterwards
    } cases[] = {
        {"a mine scope short of two steps", "1,,All,,,,,,minescope,,a\n1,,All,,,,,,minescope,,b\n",
         {{ItemID::Item_ID_Minescope, 1}}, {ItemID::Item_ID_Minescope, 2}},
        {"a row opener never owned", "1,,All,,,,,,hline,,a\n", {{ItemID::Item_ID_Check, 0}},
         {ItemID::Item_ID_HLineOpener, 1}},
        {"more units than the steps use", "1,,All,,,,,,ninecells,,a\n", {{ItemID::Item_ID_OpenerInNineCells, 3}},
         {ItemID::Item_ID_OpenerInNineCells, 3}},
        {"a flag never owned", "1,,All,,,,,,check,,a\n1,,All,,,,,,check,,b\n", {}, {ItemID::Item_ID_Check, 1}},
        {"a switch owned without units", "1,,All,,,,,,explode,,a\n", {{ItemID::Item_ID_Explode, 0}},
         {ItemID::Item_ID_Explode, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Begin(Steps(c.rows, c.items));
        EXPECT_EQ(Shown(), "a");
        EXPECT_EQ(Held(c.held.itemId_), c.held.count_);
        // The units are the player's, in the bar and in the save.
        EXPECT_NE(Canvas().ItemManager()->GetItemButton(c.held.itemId_), nullptr);
    }
}

TEST_F(TutorialTest, AStageWithATutorialOpensNoCellAtRandom) {
    // Without steps the four safe cells of this board open at the first wait (HintsBonusTest).
    Level lv = Steps("1,,All,,,,,,,true,a\n" + std::string(kThenB));
    // Asks for four cells to be opened at the start. With steps for the stage this has no effect,
    // so the board stays closed and the first turn is still running at the end.
    lv.startOpen = 4;
    Begin(lv, "G . G . M\n. . . . .\n");
    EXPECT_EQ(Shown(), "a");  // not moved on by an opening turn
    EXPECT_EQ(Tutorial().StepsEntered(), 1);
    EXPECT_EQ(Seen(), "# # # # #\n# # # # #\n");
    EXPECT_EQ(Info().Turns(), 1);
}

// Canvas rectangles, edges included.
struct Box {
    // Left, bottom, right and top in canvas units, with 0, 0 in the middle of the screen.
    float x0, y0, x1, y1;
    bool Holds(engine::Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Samples points over the screen and counts the panels above each: one outside the hole, none
// inside. Gaps and overlaps between the panels both show up this way, a gap as 0 and an overlap as
// 2.
TEST_F(TutorialTest, TheFourPanelsDimAllButExactlyTheHole) {
    const struct Case {
        const char* what;
        const char* step;
        // Centre and size become edges: -150:300 with 140:80 spans -150 - 70 = -220 to -80 and 260
        // to 340. The hole at 300:-600 with 200:200 would reach 400 and -700 and is cut at the
        // screen's edges, 360 and -640.
        std::optional<Box> hole;  // none: the panels cover everything (or nothing, below)
        bool dimmed;              // outside the hole
        std::string_view mask;    // the frame's picture, empty when hidden
    } cases[] = {
        {"a hole in the middle, round", "1,0:0,200:120,Circle,,,,,,true,a\n", Box{-100, -60, 100, 60}, true,
         SpriteNames::kTutorialHoleRound},
        {"a hole off the middle, square", "1,-150:300,140:80,Quad,,,,,,true,a\n", Box{-220, 260, -80, 340}, true,
         SpriteNames::kTutorialHoleSquare},
        {"a hole past the screen's corner, no frame", "1,300:-600,200:200,,,,,,,true,a\n",
         Box{200, -640, 360, -500}, true, {}},
        {"nothing highlighted", "1,0:0,None,Circle,,,,,,true,a\n", std::nullopt, true, {}},
        {"everything highlighted", "1,0:0,All,Circle,,,,,,true,a\n", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Begin(Steps(c.step));
        const engine::Vector2 half = Tutorial().HalfScreen();
        ASSERT_EQ(half.x, 360);
        ASSERT_EQ(half.y, 640);
        std::vector<const engine::Image*> panels;
        for (const char* name : {"Top", "Bottom", "Left", "Right"})
            panels.push_back(Part(name)->GetComponent<engine::Image>());
        // Every point of the screen is under exactly one panel, or under none in the hole; a
        // point is never dimmed twice. Points on a grid, and half a unit each side of every edge.
        std::vector<float> xs{-359.5f, 359.5f};
        std::vector<float> ys{-639.5f, 639.5f};
        for (float v = -355; v < 360; v += 30)
            xs.push_back(v);
        for (float v = -635; v < 640; v += 30)
            ys.push_back(v);
        if (c.hole)
            for (float d : {-0.5f, 0.5f}) {
                // A point half a unit inside and outside each edge finds a panel that is off by as
                // little as one unit, which the grid of 30 units would miss.
                xs.insert(xs.end(), {c.hole->x0 + d, c.hole->x1 + d});
                ys.insert(ys.end(), {c.hole->y0 + d, c.hole->y1 + d});
            }
        for (float y : ys)
            for (float x : xs) {
                // For the hole cut at 360 and -640, the points outside those edges are off the
                // screen, where no panel has to reach.
                if (std::abs(x) >= 360 || std::abs(y) >= 640)
                    continue;  // off the screen
                const engine::Vector2 p{x, y};
                int over = 0;
                for (const engine::Image* panel : panels)
                    if (panel->gameObject().activeInHierarchy() && panel->size.x > 0 && panel->size.y > 0 &&
                        panel->Contains(p))
                        ++over;
                // No sampled point lies right on an edge: the edges are multiples of ten, while
                // the points end in 5 or in a half. So it does not matter whether a panel counts
                // its own border as inside.
                const bool inHole = c.hole && c.hole->Holds(p);
                ASSERT_EQ(over, c.dimmed && !inHole ? 1 : 0) << "at " << x << ", " << y;
            }
        const engine::Image* mask = Part("Mask")->GetComponent<engine::Image>();
        ASSERT_EQ(Part("Mask")->activeInHierarchy(), !c.mask.empty());
        if (!c.mask.empty()) {
            EXPECT_EQ(mask->sprite()->name, c.mask);
            // The square frame is stretched by its border; the round one as a whole.
            EXPECT_EQ(mask->type(), c.mask == SpriteNames::kTutorialHoleSquare ? engine::Image::Type::Sliced
                                                                              : engine::Image::Type::Simple);
            const Box& h = *c.hole;
            EXPECT_EQ(mask->canvasPosition(), (engine::Vector2{(h.x0 + h.x1) / 2, (h.y0 + h.y1) / 2}));
            EXPECT_EQ(mask->size, (engine::Vector2{h.x1 - h.x0, h.y1 - h.y0}));
        }
    }
}

// The row gives 0:0 and 140:140, but for a step that names an item the centre and size are taken
// from that item's button, so the hole follows the button wherever the bar puts it.
TEST_F(TutorialTest, AStepAboutAnItemOpensItsHoleOnThatItemsButton) {
    Begin(Steps("1,0:0,140:140,Circle,,,,,explode,,a\n", {{ItemID::Item_ID_Check, 0}, {ItemID::Item_ID_Explode, 0}}));
    const StageItemButton* button = Canvas().ItemManager()->GetItemButton(ItemID::Item_ID_Explode);
    ASSERT_NE(button, nullptr);
    const auto* face = button->GetComponent<engine::Button>();
    EXPECT_EQ(Tutorial().HoleCentre(), face->canvasPosition());
    EXPECT_EQ(Tutorial().HoleSize(), face->scaledSize());
    EXPECT_EQ(Part("Mask")->GetComponent<engine::Image>()->canvasPosition(), face->canvasPosition());
    // The pointer reaches the button through the hole and not the flag's button beside it.
    const engine::EventSystem* es = engine::EventSystem::Current();
    const auto screenOf = [](const StageItemButton* b) {
        const engine::Vector3 at = b->transform().position();
        return engine::Canvas::CanvasToScreenPoint({at.x, at.y});
    };
    EXPECT_EQ(es->Raycast(screenOf(button)).object, &button->gameObject());
    // The flag's button lies under the left panel, which takes the press before it.
    EXPECT_EQ(es->Raycast(screenOf(Canvas().ItemManager()->GetItemButton(ItemID::Item_ID_Check))).object, Part("Left"));

    GameStageItemManager::IconRect rect;
    // The player holds no mine scope, so there is no button to take a rectangle from and the call
    // reports false.
    EXPECT_FALSE(Canvas().ItemManager()->GetItemIconRect(ItemID::Item_ID_Minescope, rect));
}

// Walks through three steps: one with a finger, a marker and a translated caption, one whose key
// has no text, and one without a key.
TEST_F(TutorialTest, AStepIsDimmedForAMomentThenShowsItsFingerCaptionAndMarker) {
    Level lv = Steps("1,,All,,,2:1,true,-100:200,,,tut.open\n1,,None,,,,,,,true,tut.missing\n1,,All,,,,,,,true,\n");
    lv.tables.push_back(
        {"LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,true\n2,Korean,Korean,true\n"});
    lv.tables.push_back({"TextTbl.tsv", "KeyString\tEnglish\tKorean\ntut.open\tOpen this cell\tI kan yeolgi\n"});
    StartStage(kBoard, lv);
    // Begin would run on until the contents are up. Here the test has to stop at the moment the
    // step is entered, while the screen is still dimmed.
    TapGoalWindow();
    ASSERT_TRUE(Runner().RunUntil([&] { return Tutorial().StepsEntered() == 1; }, 5));
    const double entered = Now();
    // Fully dimmed first.
    EXPECT_TRUE(Part("Top")->activeInHierarchy());
    // The top panel alone covers the whole 720 x 1280 canvas during that moment.
    EXPECT_EQ(Part("Top")->GetComponent<engine::Image>()->size, (engine::Vector2{720, 1280}));
    EXPECT_FALSE(Part("Finger")->activeInHierarchy());
    EXPECT_FALSE(Part("Caption/TextBack")->activeInHierarchy());
    RunUntilStepUp();
    EXPECT_NEAR(Now() - entered, TutorialUiManager::kCoverSeconds, 1e-3);

    // The finger's anchor is the cell's centre.
    ASSERT_TRUE(Part("Finger")->activeInHierarchy());
    const engine::Vector3 finger = Part("Finger")->transform().position();
    const engine::Vector3 cell = Canvas().ConvGameWorldPosToUIPos(CellAt(2, 1)->transform().position());
    EXPECT_NEAR(finger.x, cell.x, 1e-3);
    EXPECT_NEAR(finger.y, cell.y, 1e-3);
    EXPECT_FALSE(Part("Top")->activeInHierarchy());
    ASSERT_TRUE(Part("SubMarker")->activeInHierarchy());
    EXPECT_EQ(Part("SubMarker")->transform().position().x, -100);
    EXPECT_EQ(Part("SubMarker")->transform().position().y, 200);

    // The caption follows the language the player picks.
    const engine::Text* caption = Part("Caption/TextBack/Text")->GetComponent<engine::Text>();
    ASSERT_TRUE(Part("Caption/TextBack")->activeInHierarchy());
    EXPECT_EQ(caption->text(), "Open this cell");
    Manager().SetLanguage(2);
    // The translators are run by hand after the change; the caption's is among them, so its text
    // is looked up again by its key.
    for (UiTranslator* t : Canvas().GetAllUiTranslator())
        t->Translate();
    EXPECT_EQ(caption->text(), "I kan yeolgi");

    // No finger and no marker unless asked for; a key without a text shows itself.
    Click(2, 1);
    ASSERT_TRUE(RunUntilInput());
    RunUntilStepUp();
    EXPECT_FALSE(Part("Finger")->activeInHierarchy());
    EXPECT_FALSE(Part("SubMarker")->activeInHierarchy());
    EXPECT_EQ(caption->text(), "tut.missing");
    // Without a caption the panel hides; the buttons stay.
    TapNext();
    RunUntilStepUp();
    EXPECT_FALSE(Part("Caption/TextBack")->activeInHierarchy());
    EXPECT_EQ(caption->text(), "");
    EXPECT_TRUE(Ui(StageSceneBuilder::kTutorialNextPath)->activeInHierarchy());
}

// Compares the caption panel's vertical span with what the step points at, for things at the top,
// at the bottom and on the item bar.
TEST_F(TutorialTest, TheCaptionStaysClearOfWhatTheStepShows) {
    const struct Case {
        const char* what;
        const char* step;
    } cases[] = {
        {"a cell of the top row", "1,,All,,,1:2,true,,,true,a\n"},
        {"a cell of the bottom row", "1,,All,,,1:0,true,,,true,a\n"},
        {"a hole over the top of the screen", "1,0:540,620:180,Quad,,,,,,true,a\n"},
        {"a hole on the item bar", "1,0:0,140:140,Circle,,,,,check,,a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Begin(Steps(c.step, {{ItemID::Item_ID_Check, 0}}));
        const engine::Image* panel = Part("Caption/TextBack")->GetComponent<engine::Image>();
        const engine::Vector2 at = panel->canvasPosition();
        const float half = panel->scaledSize().y / 2;
        // Starts from the hole's span; when a finger is shown, the cell it points at takes its
        // place.
        float low = Tutorial().HoleCentre().y - Tutorial().HoleSize().y / 2;
        float high = Tutorial().HoleCentre().y + Tutorial().HoleSize().y / 2;
        if (Part("Finger")->activeInHierarchy()) {
            const float y = Part("Finger")->transform().position().y;
            // The cell's height is in world units, so WorldRatio turns it into the canvas units of
            // the heights it is compared with.
            const float halfCell = Board().CellHeight() * Canvas().WorldRatio().y / 2;
            low = y - halfCell;
            high = y + halfCell;
        }
        // Clear means wholly above or wholly below; sharing an edge is allowed.
        EXPECT_TRUE(at.y - half >= high || at.y + half <= low) << "caption " << at.y << " over " << low << ".." << high;
        // And it keeps off the board when there is room.
        const float boardTop = Canvas().ConvGameWorldPosToUIPos({0, -Board().GetHolderBottomLine(), 0}).y;
        const float boardBottom = Canvas().ConvGameWorldPosToUIPos({0, Board().GetHolderBottomLine(), 0}).y;
        // One unit of slack takes up rounding in the conversion from world to canvas.
        EXPECT_TRUE(at.y - half >= boardTop - 1 || at.y + half <= boardBottom + 1) << "caption " << at.y;
    }
}

}  // namespace
}  // namespace boardtest
