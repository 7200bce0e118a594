// The grid: slot geometry, the frame around the board, the hint rule and the candidate search.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/CellbackManager.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteClip.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/MonsterBlocker.h"
#include "tests/board/BoardFixture.h"
#include "util/TextFormat.h"

namespace boardtest {
namespace {

// Starts stages from small text pictures and asks the board about its geometry, neighbours and
// candidate cells. Pictures are read from the top row down, whereas slot coordinates count from
// the bottom left, so (0, 0) is the first character of the last line. Tests that start several
// stages call Fresh() before each one, which replaces the board; pointers taken from an earlier
// case must not be kept. Tests that only query the board stop after StartStage, while those that
// click or flag first call BeginPlay.
class GridTest : public BoardFixture {};

// Gives y rows of x empty cells without blanks between them: Dots(3, 2) is "...\n...\n".
std::string Dots(int x, int y) {
    std::string row(static_cast<std::size_t>(x), '.');
    std::string out;
    for (int i = 0; i < y; ++i)
        out += row + "\n";
    return out;
}

TEST_F(GridTest, SlotsAreCentredOnTheOriginInCellUnits) {
    struct Case {
        int x, y;
        float scale;
        float left, bottom;
        IntTwo slot;
        float cx, cy;
    };
    // The left line is minus half the board's width, and a slot's centre lies half a cell past its
    // own left edge. For 4 columns of 0.5 that gives -1, and slot 3 stands at -1 + 3.5 * 0.5 =
    // 0.75. With 5 columns the middle slot falls on the origin.
    const Case cases[] = {
        {8, 10, 1.0f, -4.0f, -5.0f, {0, 0}, -3.5f, -4.5f},
        {8, 10, 1.0f, -4.0f, -5.0f, {7, 9}, 3.5f, 4.5f},
        {4, 2, 0.5f, -1.0f, -0.5f, {3, 1}, 0.75f, 0.25f},
        {5, 3, 0.55f, -1.375f, -0.825f, {2, 1}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "x" << c.y << " at " << c.scale);
        Fresh();
        Level lv;
        lv.cellScale = c.scale;
        StartStage(Dots(c.x, c.y), lv);
        const MainBoard& b = Board();
        EXPECT_FLOAT_EQ(b.CellWidth(), c.scale);
        EXPECT_FLOAT_EQ(b.CellHeight(), c.scale);
        EXPECT_FLOAT_EQ(b.GetHolderLeftLine(), c.left);
        EXPECT_FLOAT_EQ(b.GetHolderBottomLine(), c.bottom);
        EXPECT_FLOAT_EQ(b.GetHolderLeftPosition(), c.left + c.scale / 2);
        // An absolute tolerance, because a centre of exactly 0 leaves a relative comparison no
        // room for rounding at a scale of 0.55.
        EXPECT_NEAR(b.GetXPosition(c.slot.x), c.cx, 1e-5);
        EXPECT_NEAR(b.GetYPosition(c.slot.y), c.cy, 1e-5);
        // Whole numbers mean slot centres here, so adding 0.5 moves half a cell to the right: for
        // slot 7 of 8 that is 4, the board's right edge.
        EXPECT_NEAR(b.GetXPosition(static_cast<float>(c.slot.x) + 0.5f), c.cx + c.scale / 2, 1e-5);
        // The cell of the slot stands at its centre.
        EXPECT_NEAR(CellAt(c.slot.x, c.slot.y)->PosX(), c.cx, 1e-5);
        EXPECT_NEAR(CellAt(c.slot.x, c.slot.y)->PosY(), c.cy, 1e-5);
        EXPECT_EQ(CellAt(c.slot.x, c.slot.y)->Holder(), Board().Holder(c.slot.x, c.slot.y));
    }
}

TEST_F(GridTest, PositionsMapToFractionalSlotsWithTheEdgesInside) {
    Level lv;
    lv.cellScale = 1;
    StartStage(Dots(8, 10), lv);
    struct Case {
        engine::Vector3 pos;
        bool inside;
        float ix, iy;
    };
    // Here whole numbers mean slot edges, unlike GetXPosition: slot 0 spans 0 to 1, and x = -3.25
    // lies 0.75 cells from the left line at -4. The right edge therefore gives 8, one more than
    // the last slot's number.
    const Case cases[] = {
        {{-4, -5, 0}, true, 0, 0},       // bottom-left corner
        {{4, 5, 0}, true, 8, 10},        // the right and top edges count, giving X and Y
        {{-3.25f, 0.5f, 0}, true, 0.75f, 5.5f},
        {{4.01f, 0, 0}, false, 0, 0},
        {{0, -5.01f, 0}, false, 0, 0},
        {{-4.01f, 0, 0}, false, 0, 0},
        {{0, 5.01f, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y);
        // Start values that no conversion of these positions gives, so an untouched component can
        // be recognised: x must stay -1 for a position outside, and z must stay 7 in every case.
        engine::Vector3 index{-1, -1, 7};
        EXPECT_EQ(Board().ConvPosToCellIndex(c.pos, index), c.inside);
        if (c.inside) {
            EXPECT_FLOAT_EQ(index.x, c.ix);
            EXPECT_FLOAT_EQ(index.y, c.iy);
        } else {
            EXPECT_EQ(index.x, -1);
        }
        EXPECT_EQ(index.z, 7);
    }
}

TEST_F(GridTest, TheFrameIsLaidOutAroundTheBoard) {
    Level lv;
    lv.cellScale = 1;
    StartStage(Dots(8, 10), lv);
    const CellbackManager* back = engine::FindObjectOfType<CellbackManager>();
    ASSERT_NE(back, nullptr);
    // The cells are clipped to the board inside the frame, so one coming in from above never covers it.
    ASSERT_NE(back->clip, nullptr);
    // The clip's size is in world units; at a cell scale of 1 it equals the number of columns and
    // rows.
    EXPECT_EQ(back->clip->size, (engine::Vector2{8, 10}));
    EXPECT_EQ(&back->clip->gameObject(), engine::GameObject::Find(StageSceneBuilder::kBoardName));
    EXPECT_EQ(back->clip->transform().position(), back->transform().position());
    // Two opposite corner cells must be children of the clip's object.
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 9}})
        EXPECT_EQ(Board().CellAt(x, y)->gameObject().parent(), &back->clip->gameObject());
    struct Case {
        const engine::SpriteRenderer* piece;
        engine::Vector3 scale;
        float mx, my;
    };
    // mx and my say on which side of the centre a piece lies. Corners keep their size, edges
    // stretch only along their side, and the middle piece stretches both ways to cover the 8 by 10
    // cells.
    const Case cases[] = {
        {back->lt, {1, 1, 1}, -1, 1},  {back->ct, {8, 1, 1}, 0, 1},  {back->rt, {1, 1, 1}, 1, 1},
        {back->lm, {1, 10, 1}, -1, 0}, {back->cm, {8, 10, 1}, 0, 0}, {back->rm, {1, 10, 1}, 1, 0},
        {back->lb, {1, 1, 1}, -1, -1}, {back->cb, {8, 1, 1}, 0, -1}, {back->rb, {1, 1, 1}, 1, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        ASSERT_NE(c.piece, nullptr);
        EXPECT_EQ(c.piece->transform().localScale(), c.scale);
        const engine::Sprite* s = c.piece->sprite();
        ASSERT_NE(s, nullptr);
        // Half the picture outside the board's edge (128 pixels to the unit).
        const engine::Vector3 p = c.piece->transform().localPosition();
        // 4 and 5 are half the board's width and height, and dividing by 256 gives half the
        // picture in units. A factor of 0 centres the piece on that axis.
        EXPECT_FLOAT_EQ(p.x, (static_cast<float>(s->width) / 256.0f + 4.0f) * c.mx);
        EXPECT_FLOAT_EQ(p.y, (static_cast<float>(s->height) / 256.0f + 5.0f) * c.my);
    }
    // The first two arguments are half extents: 64 pixels add 0.25 to 4, and 256 pixels add 1 to
    // 5.
    EXPECT_EQ(CellbackManager::CalcPosition(4, 5, -1, 1, {64, 256}), (engine::Vector3{-4.25f, 6.0f, 0}));
}

TEST_F(GridTest, TheHintCountsTheEightNeighboursAndMinesComeFirst) {
    struct Case {
        const char* picture;
        IntTwo at;
        int mines, gems, hint;
    };
    // A hint is the gem count, or the negated mine count as soon as one mine is near: 2 mines and
    // 3 gems give -2, not 3 or 1. The last two cases put the mine two slots away, which is out of
    // reach.
    const Case cases[] = {
        {"G G G\nG G G\n. G G\n", {0, 0}, 0, 3, 3},  // a corner has three neighbours
        {"G G G\n. G G\nG G G\n", {0, 1}, 0, 5, 5},  // an edge five
        {"G G G\nG . G\nG G G\n", {1, 1}, 0, 8, 8},
        {"M G .\nG . M\n. G .\n", {1, 1}, 2, 3, -2},  // mines and gems: only the mines show
        {". . .\n. . .\nM . .\n", {2, 2}, 0, 0, 0},
        {"M . .\n. . .\n. . .\n", {2, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Fresh();
        StartStage(c.picture);
        EXPECT_EQ(Board().CountCells(c.at.x, c.at.y, CellType::CT_MINE), c.mines);
        EXPECT_EQ(Board().CountCells(c.at.x, c.at.y, CellType::CT_GEM), c.gems);
        EXPECT_EQ(Board().CalcHint(c.at.x, c.at.y), c.hint);
    }
}

// Follows one column through a clear and a fall, counting from the closed column beside it, so
// that each change in the count comes from the cells that open, move or vanish.
TEST_F(GridTest, NeighboursCountByTypeWhetherOpenOrFallingAndEmptySlotsCountNothing) {
    StartStage(
        ". G\n"
        ". G\n"
        ". .\n");
    BeginPlay();
    // The gem above gives this cell its 1. The second gem later falls into the same slot, so the
    // hint is still 1 at the end and the cell is not cleared.
    Click(1, 0);  // hint 1: opens and stays
    ASSERT_TRUE(RunUntilInput());
    // Click runs a single frame, so the gem is still on the board for the next two checks; both
    // gems count, hence 2.
    Click(1, 1);  // the gem: open while it is revealed
    ASSERT_TRUE(CellAt(1, 1)->IsOpen());
    EXPECT_EQ(Board().CountCells(0, 1, CellType::CT_GEM), 2);
    ASSERT_TRUE(RunUntilState(StageState::MoveDown));
    // The gem above falls into the cleared slot; while it falls it still counts.
    ASSERT_EQ(CellAt(1, 1)->State(), Cell::CellState::CS_MOVEDOWN);
    EXPECT_TRUE(CellAt(1, 1)->IsGem());
    EXPECT_EQ(Board().CountCells(0, 1, CellType::CT_GEM), 1);
    ASSERT_TRUE(RunUntilInput());
    // The column has run dry: its top slot stays empty and counts as nothing.
    EXPECT_EQ(Board().Holder(1, 2)->CellObj(), nullptr);
    // Of the neighbours of (0, 2), the slot at (1, 2) has no cell and only the fallen gem at (1,
    // 1) counts.
    EXPECT_EQ(Board().CountCells(0, 2, CellType::CT_GEM), 1);
    EXPECT_EQ(Seen(),
              "# .\n"
              "# #\n"
              "# 1\n");
}

TEST_F(GridTest, AMonsterPutOnASlotStandsThereAndTakingItOffLeavesItAlone) {
    StartStage(Dots(3, 2));
    auto* monster = engine::GameObject::Create("Monster")->AddComponent<MonsterBlocker>();
    CellHolder* slot = Board().Holder(2, 1);
    // Setting a monster links both ways, slot to monster and monster to slot; setting null clears
    // only the slot's side. Code that moves a monster off cannot rely on its cellHolder becoming
    // null.
    slot->SetBlocker(monster);
    EXPECT_EQ(slot->blocker(), monster);
    EXPECT_EQ(monster->cellHolder(), slot);
    EXPECT_TRUE(Board().IsExistBlocker(2, 1));
    EXPECT_FALSE(Board().IsExistBlocker(1, 1));
    slot->SetBlocker(nullptr);
    EXPECT_EQ(slot->blocker(), nullptr);
    EXPECT_EQ(monster->cellHolder(), slot);  // clearing the slot touches nothing else
    EXPECT_FALSE(Board().IsExistBlocker(2, 1));
}

TEST_F(GridTest, CandidateCellsAreClosedUnmarkedAndEmptyFromTheTopRowDown) {
    StartStage(
        ". . . M\n"
        "G . . .\n"
        ". . . .\n");
    // Flagging works only when the player owns the check item, so it is given before the long
    // press.
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    Flag(1, 2);
    struct Case {
        int count;
        bool exceptEmpty, exceptMine;
        std::vector<IntTwo> expected;
    };
    // A count of -1 means no limit; 3 cuts the same list short. exceptEmpty drops cells whose hint
    // is 0, here (2, 0) and (3, 0), which touch neither the gem nor the mine. exceptMine drops
    // those with a mine hint, the three empty neighbours of (3, 2). The gem, the mine and the
    // flagged (1, 2) are in none of the lists.
    const Case cases[] = {
        {-1, false, false, {{0, 2}, {2, 2}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {3, false, false, {{0, 2}, {2, 2}, {1, 1}}},
        {-1, false, true, {{0, 2}, {1, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {-1, true, false, {{0, 2}, {2, 2}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {1, 0}}},
        {-1, true, true, {{0, 2}, {1, 1}, {0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.exceptEmpty << " " << c.exceptMine);
        // Comparing whole vectors checks the order as well: rows from the top, and left to right
        // within a row.
        EXPECT_EQ(Board().GetHintCellList(c.count, c.exceptEmpty, c.exceptMine), c.expected);
    }
}

TEST_F(GridTest, ASupplyShorterThanTheBoardLeavesItsUpperCellsEmptyAndLogsEach) {
    // Two rows of supply for three rows of board: the supply fills from the bottom, so all three
    // slots of row 2 find nothing.
    StartStage(
        "G . M\n"
        ". G .\n",
        Level{.rows = 3});
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Logged(TextFormat::Format("[Err!] SetupCells() stageInfo_.GetCellType() index return -1 ({0},2)", x)),
                  1);
    }
    // The top row reads '.', not a blank: the cells exist and hold nothing, so they also show as
    // closed below.
    EXPECT_EQ(Contents(),
              "...\n"
              "G.M\n"
              ".G.\n");
    EXPECT_EQ(Seen(), "# # #\n# # #\n# # #\n");
}

TEST_F(GridTest, GradeThresholdsFollowTheNumberOfSlots) {
    struct Case {
        int x, y, good, great, perfect;
    };
    // Good is half the slots and Great three quarters, both rounded down; Perfect is all of them.
    // Nine slots give 4.5 and 6.75, so 4 and 6. With a single slot both lower thresholds become 0,
    // the same as for CCG_None.
    const Case cases[] = {{8, 10, 40, 60, 80}, {4, 2, 4, 6, 8}, {3, 3, 4, 6, 9}, {1, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "x" << c.y);
        Fresh();
        StartStage(Dots(c.x, c.y));
        // Fetched again for each case, since Fresh has replaced the board it belongs to.
        const MainBoard::StateDelete* del = Board().DeleteState();
        EXPECT_EQ(del->GradeRate(MainBoard::CellClearGrade::CCG_None), 0);
        EXPECT_EQ(del->GradeRate(MainBoard::CellClearGrade::CCG_Good), c.good);
        EXPECT_EQ(del->GradeRate(MainBoard::CellClearGrade::CCG_Great), c.great);
        EXPECT_EQ(del->GradeRate(MainBoard::CellClearGrade::CCG_Perfect), c.perfect);
    }
}

}  // namespace
}  // namespace boardtest
