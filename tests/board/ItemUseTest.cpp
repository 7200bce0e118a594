// Items on the board: the marks on cells, the long press flag, and the ItemUse state that plays the
// switch, row opener and 3x3 opener over their cells before the cells are opened or marked.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/StageInfo.h"
#include "board/states/StateItemUse.h"
#include "board/states/StateOpen.h"
#include "engine/platform/Handheld.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/SafeOpenEffectTemplate.h"
#include "stage/GameStageCanvas.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

// Gives the tests two readings of the board: the slots an item effect covers, and the mark drawn
// on a cell. The openers are called on the canvas directly, so those tests need no owned item.
class ItemUseTest : public BoardFixture {
protected:
    // Keeps the order in which the state holds its cells, so a comparison checks the playing order
    // as well as the choice of cells. Each cell must still sit in a holder.
    std::vector<IntTwo> Gathered() const {
        std::vector<IntTwo> slots;
        for (const Cell* c : Board().ItemUseState()->FxCells())
            slots.push_back({c->Holder()->X(), c->Holder()->Y()});
        return slots;
    }
    // An empty string means that no mark is visible, whether the renderer is absent, its object is
    // inactive or it has no sprite. The slot itself must hold a cell.
    std::string OverlayName(int x, int y) const {
        const engine::SpriteRenderer* sr = CellAt(x, y)->ItemSprite();
        if (!sr || !sr->gameObject().activeSelf() || !sr->sprite())
            return "";
        return sr->sprite()->name;
    }
};

TEST_F(ItemUseTest, TheSwitchWithoutMarkedCellsGoesStraightToAnEmptyOpen) {
    StartStage(". . .\n. G .\n");
    BeginPlay();
    Canvas().OpenCheckCells();
    const std::vector<StageState> states = StatesUntil(StageState::InputWait);
    // The list starts with InputWait because the board takes up the request only on a later frame.
    // An empty switch still runs the whole turn, yet counts no click.
    const std::vector<StageState> expected = {
        StageState::InputWait,   StageState::ItemUse,         StageState::Open,
        StageState::Delete,      StageState::MoveDown,        StageState::MonsterMove,
        StageState::StageClearCheck, StageState::ClickCountCheck, StageState::Tutorial,
        StageState::InputWait};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(Seen(), "# # #\n# # #\n");
    EXPECT_EQ(Info().ClickCount(), 0);
}

TEST_F(ItemUseTest, TheSwitchGathersWrongMarksFirstThenGemsAndMinesEachInRowOrder) {
    StartStage(
        ". M . .\n"
        "G . . G\n");
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    // The last picture row is y 0, so (3, 0) and (0, 0) are gems, (1, 1) is the mine, and (2, 0)
    // and (0, 1) are wrong marks. Flagging them out of order shows that the gathered order does
    // not come from the order of flagging.
    for (const IntTwo p : {IntTwo{3, 0}, IntTwo{1, 1}, IntTwo{2, 0}, IntTwo{0, 1}, IntTwo{0, 0}})
        Flag(p.x, p.y);
    Canvas().OpenCheckCells();
    StepFrame();
    ASSERT_EQ(Board().State(), StageState::ItemUse);
    const std::vector<IntTwo> expected = {{2, 0}, {0, 1}, {0, 0}, {3, 0}, {1, 1}};
    EXPECT_EQ(Gathered(), expected);
    for (const IntTwo& p : expected)
        EXPECT_EQ(CellAt(p.x, p.y)->State(), Cell::CellState::CS_FX_SWITCH);
    ASSERT_TRUE(RunUntilState(StageState::Open));
    // Queued with hint 0, no neighbours counted or opened.
    const auto& queued = Board().OpenState()->OpenCells();
    ASSERT_EQ(queued.size(), expected.size());
    for (const auto& d : queued)
        EXPECT_EQ(d.hints_, 0);
    ASSERT_TRUE(RunUntilInput());
    // Booked ring by ring from (2, 0): the wrong mark (-1), then the gem at (3, 0) (back to 0:
    // not counted) and the mine (1), then the other wrong mark (0) and the gem at (0, 0) (1).
    EXPECT_EQ(Info().FindGem(), 1);
    EXPECT_EQ(Info().FindMine(), 1);
    EXPECT_EQ(Info().ExplodeMine(), 0);
    // Two wrong marks cost two clicks each, so 30 falls to 26, although the switch itself is not a
    // click.
    EXPECT_EQ(Info().RemainClickCount(), 30 - 2 * 2);
}

TEST_F(ItemUseTest, TheRowOpenerWalksOutwardLeftAndRightInTurn) {
    struct Case {
        int width;
        int target;
        std::vector<int> order;
    };
    // The walk starts at the target and alternates, left before right. When one side runs out the
    // other goes on alone: from column 1 of 5 it takes 1, 0, 2, then 3 and 4.
    const Case cases[] = {
        {5, 1, {1, 0, 2, 3, 4}},
        {5, 2, {2, 1, 3, 0, 4}},
        {4, 0, {0, 1, 2, 3}},  // the first column walks one way
        {4, 3, {3, 2, 1, 0}},  // and the last the other
        {1, 0, {0}},           // one column: the target alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide from " << c.target);
        // Each case ends in the middle of ItemUse, so the next one needs a new board.
        Fresh();
        const std::string row(static_cast<std::size_t>(c.width), 'G');
        // The gems fill the upper row, y 1, which leaves the row under test, y 0, with empty cells
        // only.
        StartStage(row + "\n" + std::string(static_cast<std::size_t>(c.width), '.') + "\n");
        BeginPlay();
        Canvas().SafeOpenHorizontalCellsByItem(CellAt(c.target, 0));
        StepFrame();
        ASSERT_EQ(Board().State(), StageState::ItemUse);
        std::vector<IntTwo> expected;
        for (int x : c.order)
            expected.push_back({x, 0});
        EXPECT_EQ(Gathered(), expected);
    }
}

TEST_F(ItemUseTest, TheRowOpenerMarksGemsAndMinesAndOpensTheEmptyCellsAfterItsEffect) {
    StartStage(
        ". . . . .\n"
        ". G . M .\n"
        ". . . . .\n");
    BeginPlay();
    Canvas().SafeOpenHorizontalCellsByItem(CellAt(2, 1));
    StepFrame();
    ASSERT_EQ(Board().State(), StageState::ItemUse);
    // Timing starts one frame into ItemUse. The small tolerance below absorbs rounding in the
    // summed frame times; only a lower bound is checked.
    const double started = Now();
    ASSERT_TRUE(RunUntilState(StageState::Open));
    EXPECT_GE(Now() - started, SafeOpenEffectTemplate::kLength - 1e-6);
    ASSERT_TRUE(RunUntilInput());
    // The gem and the mine are marked with what they hold and stay closed; the rest opened.
    EXPECT_TRUE(CellAt(1, 1)->IsAppliedItem(ItemID::Item_ID_HLineOpener));
    EXPECT_TRUE(CellAt(3, 1)->IsAppliedItem(ItemID::Item_ID_HLineOpener));
    // In the list of marks, index 1 is the picture for a gem and index 2 the one for a mine; index
    // 0 is the plain flag.
    EXPECT_EQ(OverlayName(1, 1), SpriteNames::ItemMarks()[1]);
    EXPECT_EQ(OverlayName(3, 1), SpriteNames::ItemMarks()[2]);
    // A mine nearby makes the hint negative. (0, 1) touches only the gem and shows 1, (4, 1)
    // touches only the mine and shows -1, and (2, 1) touches both and also shows -1.
    EXPECT_EQ(Seen(),
              "# # # # #\n"
              "1 F -1 F -1\n"
              "# # # # #\n");
    EXPECT_EQ(Info().ClickCount(), 0);
    EXPECT_EQ(Info().ExplodeMine(), 0);

    // A second row opener on the row finds nothing left for it.
    Canvas().SafeOpenHorizontalCellsByItem(CellAt(2, 1));
    StepFrame();
    // Three cells of the row are open and the other two carry the row opener's own mark, so all
    // five are passed over.
    EXPECT_TRUE(Board().ItemUseState()->FxCells().empty());
}

TEST_F(ItemUseTest, AMineScopeMarkLeavesTheCellToTheRowOpener) {
    StartStage(". G .\n. . .\n");
    BeginPlay();
    // Marks the gem at (1, 1) on the cell itself, without a click, so the board stays at the wait
    // for input.
    ASSERT_TRUE(CellAt(1, 1)->FlagCheck(ItemID::Item_ID_Minescope));
    Canvas().SafeOpenHorizontalCellsByItem(CellAt(0, 1));
    StepFrame();
    const std::vector<IntTwo> expected = {{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(Gathered(), expected);
}

// The target comes first, then the rest of its block from the lowest row up, left to right. Slots
// beyond the edge are left out, and the target is not repeated.
TEST_F(ItemUseTest, TheNineCellOpenerTestsOnlyCellsInsideTheBoard) {
    struct Case {
        IntTwo target;
        std::vector<IntTwo> order;
    };
    const Case cases[] = {
        {{0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // a corner: four cells
        {{1, 1}, {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {{2, 1}, {{2, 1}, {1, 0}, {2, 0}, {1, 1}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        Fresh();
        // The mine is at (2, 0) and the gem at (0, 1). The second and third blocks contain the
        // mine, so their zero explosion count shows that the opener does not set it off.
        StartStage(". . .\nG . .\n. . M\n");
        BeginPlay();
        Canvas().SafeOpenCellOfNineCells(CellAt(c.target.x, c.target.y));
        StepFrame();
        ASSERT_EQ(Board().State(), StageState::ItemUse);
        EXPECT_EQ(Gathered(), c.order);
        for (const IntTwo& p : c.order)
            EXPECT_EQ(CellAt(p.x, p.y)->State(), Cell::CellState::CS_FX_USEITEM_SAFEOPEN);
        ASSERT_TRUE(RunUntilInput());
        EXPECT_EQ(Info().ExplodeMine(), 0);
        EXPECT_EQ(Info().ClickCount(), 0);
    }
}

TEST_F(ItemUseTest, MarksFollowTheItemThatMadeThem) {
    StartStage(". G .\n. . .\n");
    BeginPlay();
    Cell* gem = CellAt(1, 1);
    const std::vector<std::string> marks = SpriteNames::ItemMarks();
    struct Step {
        ItemID id;
        bool checked;
        std::string picture;
    };
    // The mine scope shows what it found; the flag over it and off again keeps the scope's mark
    // but shows the plain flag.
    const Step steps[] = {
        {ItemID::Item_ID_Minescope, true, marks[1]},
        {ItemID::Item_ID_Check, true, marks[0]},
        {ItemID::Item_ID_Check, true, marks[0]},
    };
    // The steps act on one cell and build on each other, so their order matters: the third removes
    // the flag that the second put over the scope's mark.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(gem->FlagCheck(steps[i].id));
        EXPECT_EQ(gem->IsChecked(), steps[i].checked);
        EXPECT_EQ(OverlayName(1, 1), steps[i].picture);
    }
    EXPECT_TRUE(gem->IsAppliedItem(ItemID::Item_ID_Minescope));
    EXPECT_FALSE(gem->IsAppliedItem(ItemID::Item_ID_Check));

    Cell* empty = CellAt(0, 0);
    // With no scope mark underneath, the second flag call leaves the cell unmarked. Both calls
    // return true, since removing a flag also counts as success; the open cell further down
    // returns false.
    EXPECT_TRUE(empty->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_EQ(OverlayName(0, 0), marks[0]);
    EXPECT_TRUE(empty->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_FALSE(empty->IsChecked());
    EXPECT_EQ(OverlayName(0, 0), "");  // hidden again

    Click(2, 0);  // hint 1: opens
    ASSERT_TRUE(RunUntilInput());
    EXPECT_FALSE(CellAt(2, 0)->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_FALSE(CellAt(2, 0)->IsChecked());
}

TEST_F(ItemUseTest, ALongPressFlagsAndVibratesAndItsReleaseDoesNotOpen) {
    struct Case {
        const char* name;
        bool ownsFlag;
        double hold;
        bool flagged;
        bool opened;
    };
    // The holds lie on either side of the long press limit. Without the flag item a long press
    // marks nothing, but its release still does not open the cell.
    const Case cases[] = {
        {"a long press", true, 0.55, true, false},
        {"a long press without the flag item", false, 0.55, false, false},
        {"a short press is a click", true, 0.3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartStage(". G .\n. . .\n");
        if (c.ownsFlag)
            GiveItem(ItemID::Item_ID_Check);
        BeginPlay();
        // The counter runs on across the cases, so only the difference from this point is
        // compared.
        const int vibrations = engine::Handheld::VibrateCount();
        Hold(0, 0, c.hold);
        EXPECT_EQ(CellAt(0, 0)->IsChecked(), c.flagged);
        EXPECT_EQ(engine::Handheld::VibrateCount() - vibrations, c.flagged ? 1 : 0);
        // Checked straight after the release, because an opening click shows itself by taking the
        // board out of InputWait; later the board is back there in every case.
        EXPECT_EQ(Board().State() != StageState::InputWait, c.opened);
        ASSERT_TRUE(RunUntilInput());
        if (c.flagged) {
            Hold(0, 0, 0.55);  // again: the flag comes off
            EXPECT_FALSE(CellAt(0, 0)->IsChecked());
            // Two in total since the start of the case: taking the flag off vibrates as well.
            EXPECT_EQ(engine::Handheld::VibrateCount() - vibrations, 2);
        }
    }
}

TEST_F(ItemUseTest, AMarkedCellRefusesAClickButTheSwitchOpensIt) {
    StartStage(". G .\n. . .\n");
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    Flag(1, 1);
    Click(1, 1);
    EXPECT_EQ(Board().State(), StageState::InputWait);
    EXPECT_FALSE(CellAt(1, 1)->IsOpen());
    Canvas().OpenCheckCells();
    // Passing through Open first proves that the switch did start a turn, since the board is still
    // in InputWait when the call returns.
    ASSERT_TRUE(RunUntilState(StageState::Open));
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(Info().FindGem(), 1);
    EXPECT_EQ(Info().Point(), 100 + 2);
}

}  // namespace
}  // namespace boardtest
