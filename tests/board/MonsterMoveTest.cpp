// How monsters wander: one hop attempt per movable monster per turn, on average once in moveTurn_
// turns, to a random slot within moveDistance_ (clamped to the board) that holds a cell and no
// monster; the slot changes at once and the picture follows over half a second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "board/CellHolder.h"
#include "engine/core/Random.h"
#include "engine/fx/Animator.h"
#include "stage/MonsterBlocker.h"
#include "tests/board/MonsterFixture.h"
#include "util/TextFormat.h"

namespace boardtest {
namespace {

// Nine empty cells, so no slot on the board is ruled out for want of a cell and the share of
// failed hops comes from the turn draw and the clamping alone.
constexpr const char* kOpenBoard =
    ". . .\n"
    ". . .\n"
    ". . .\n";

class MonsterMoveTest : public MonsterFixture {
protected:
    // Read from the holder the monster hangs on, not from its picture, so it gives the new slot as
    // soon as a hop is accepted. The monster must already stand on a slot.
    IntTwo SlotOf(const MonsterBlocker* m) const { return {m->cellHolder()->X(), m->cellHolder()->Y()}; }
};

// MoveBlocker is called directly, with no turn or frame between attempts. An attempt succeeds when
// the turn draw comes up and the drawn target is not the monster's own slot: with moveTurn 3 in
// the centre that is 1/3 * 8/9 = 8/27.
TEST_F(MonsterMoveTest, AHopAttemptSucceedsWithTheOddsOfItsTurnAndReach) {
    struct Case {
        const char* what;
        Kind kind;
        IntTwo from;
        double odds;
        // Failed attempts count in the share too, so a full list adds up to `odds`, not to 1.
        std::map<std::pair<int, int>, double> targets;  // share of the attempts per target; empty: not checked
    };
    // Each axis is drawn and clamped by itself. With reach 2 from a corner the offsets -2 … 2 end
    // on 0, 0, 0, 1, 2, so the monster keeps its slot in 3/5 * 3/5 = 9/25 of the draws and leaves
    // in 16/25. With reach 1 they end on 0, 0, 1, which gives (1, 0) a share of 1/3 * 2/3 = 2/9.
    const Case cases[] = {
        {"every turn from the centre, to any neighbour", {2, 1, 1, 1}, {1, 1}, 8.0 / 9,
         {{{0, 0}, 1.0 / 9}, {{1, 0}, 1.0 / 9}, {{2, 0}, 1.0 / 9}, {{0, 1}, 1.0 / 9},
          {{2, 1}, 1.0 / 9}, {{0, 2}, 1.0 / 9}, {{1, 2}, 1.0 / 9}, {{2, 2}, 1.0 / 9}}},
        {"moveTurn 0 tries every turn too", {2, 1, 1, 0}, {1, 1}, 8.0 / 9, {}},
        {"moveTurn 3: one draw in three", {2, 1, 1, 3}, {1, 1}, 8.0 / 27, {}},
        {"moveTurn 4: one draw in four", {2, 1, 1, 4}, {1, 1}, 2.0 / 9, {}},
        // Clamped at the edges, four targets in nine are the corner itself.
        {"from a corner", {2, 1, 1, 1}, {0, 0}, 5.0 / 9,
         {{{1, 0}, 2.0 / 9}, {{0, 1}, 2.0 / 9}, {{1, 1}, 1.0 / 9}}},
        {"reach 2 from a corner", {2, 1, 2, 1}, {0, 0}, 16.0 / 25, {}},
    };
    // At 3000 tries the standard deviation of a share is at most about 0.009, so the tolerance of
    // 0.03 below is more than three of them.
    constexpr int kTries = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(kOpenBoard, WithMonsters({c.kind}, {{2, "1:0", "0:0"}}));
        ASSERT_EQ(Monsters().size(), 1u);
        MonsterBlocker* m = Monsters()[0];
        // Seeded after the stage has started, so the draws do not depend on how many the start
        // used, and a case gives the same result in every run.
        Board().Rand() = engine::Random(77);
        int hops = 0;
        std::map<std::pair<int, int>, int> seen;
        for (int i = 0; i < kTries; ++i) {
            // A successful hop has moved the monster; without putting it back, the shares would
            // mix attempts from different slots.
            PutAt(m, c.from.x, c.from.y);
            // False covers both a turn that was not drawn and a target that was refused; in either
            // case the monster must still be on its slot.
            if (!Board().MoveBlocker(m)) {
                ASSERT_EQ(Board().BlockerAt(c.from.x, c.from.y), m);
                continue;
            }
            ++hops;
            const IntTwo to = SlotOf(m);
            ++seen[{to.x, to.y}];
            EXPECT_EQ(Board().BlockerAt(to.x, to.y), m);
            EXPECT_FALSE(Board().IsExistBlocker(c.from.x, c.from.y));
            // The reach holds per axis, so a diagonal neighbour is within distance 1.
            EXPECT_LE(std::abs(to.x - c.from.x), c.kind.moveDistance);
            EXPECT_LE(std::abs(to.y - c.from.y), c.kind.moveDistance);
        }
        EXPECT_NEAR(static_cast<double>(hops) / kTries, c.odds, 0.03);
        for (const auto& [slot, share] : c.targets) {
            SCOPED_TRACE(testing::Message() << "to " << slot.first << ":" << slot.second);
            EXPECT_NEAR(static_cast<double>(seen[slot]) / kTries, share, 0.03);
        }
        // The loop above has added every listed slot to `seen`, if only with 0, so a larger size
        // means a hop to a slot that is not listed. A listed slot never reached fails its share
        // instead, as even 1/9 is well above the tolerance.
        if (!c.targets.empty()) {
            EXPECT_EQ(seen.size(), c.targets.size());
        }
    }
}

TEST_F(MonsterMoveTest, AHopNeedsACellAndNoMonsterOnTheTarget) {
    struct Case {
        const char* what;
        const char* picture;
        std::string count;
        std::size_t monsters;
        std::optional<IntTwo> clear;  // a gem cleared first, leaving its slot without a cell
    };
    // Three monsters fill the row of three. In the row of two, the gem on slot 0 is cleared and
    // the monster waits on slot 1.
    const Case cases[] = {
        {"every other slot taken by a monster", ". . .\n", "3:0", 3, std::nullopt},
        {"every other slot without a cell", "G G\n", "1:0", 1, IntTwo{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(c.picture, WithMonsters({{2, 1, 1, 1}}, {{2, c.count, "0:0"}}));
        ASSERT_EQ(Monsters().size(), c.monsters);
        MonsterBlocker* m = Monsters().front();
        BeginPlay();
        if (c.clear) {
            // The other slot of the two (1 - 0 = 1): a monster standing on the gem would refuse
            // the click that has to clear it.
            PutAt(m, 1 - c.clear->x, 0);
            Click(c.clear->x, c.clear->y);
            ASSERT_TRUE(RunUntilInput());
            ASSERT_EQ(Seen(), ". #\n");
        }
        const IntTwo from = SlotOf(m);
        // With moveTurn 1 each attempt draws a target, and at least one draw in three points to
        // another slot, so 200 refusals in a row cannot be luck.
        for (int i = 0; i < 200; ++i)
            ASSERT_FALSE(Board().MoveBlocker(m));
        EXPECT_EQ(SlotOf(m).x, from.x);
        EXPECT_EQ(Logged("MonsterBlocker hop"), 0);
    }
}

// Kind 1 never moves; kind 2 tries every turn.
TEST_F(MonsterMoveTest, InTheTurnAMovableMonsterHopsAndItsPictureFollowsOverHalfASecond) {
    // Each empty cell touches a gem, so a click on one opens it alone and no monster loses a life
    // during the turns.
    StartStage(
        "G . G . G\n"
        ". . . . .\n"
        "G . G . G\n",
        WithMonsters({{1, 1, 0, 0}, {2, 1, 1, 0}}, {{1, "1:0", "0:0"}, {2, "1:0", "0:0"}}));
    ASSERT_EQ(Monsters().size(), 2u);
    MonsterBlocker* still = Monsters()[0];
    MonsterBlocker* mover = Monsters()[1];
    const IntTwo stillAt = SlotOf(still);
    BeginPlay();
    bool hopped = false;
    // One turn may fail by drawing the mover's own slot or the other monster's, so up to eight are
    // played, ending with the first hop.
    for (int turn = 0; turn < 8 && !hopped; ++turn) {
        const IntTwo from = SlotOf(mover);
        const engine::Vector3 start = mover->transform().position();
        const IntTwo safe = ASafeCell();
        ASSERT_GE(safe.x, 0);
        Click(safe.x, safe.y);
        // Stopping on entry to this state catches the moment when the slot has changed but the
        // picture has not started to move.
        ASSERT_TRUE(RunUntilState(StageState::MonsterMove));
        const IntTwo to = SlotOf(mover);
        hopped = to.x != from.x || to.y != from.y;
        if (hopped) {
            // The board sees the new slot at once; the picture has not moved yet.
            EXPECT_EQ(Logged(TextFormat::Format("MonsterBlocker hop id 2 from {0}:{1} to {2}:{3}", from.x, from.y,
                                                to.x, to.y)),
                      1);
            EXPECT_TRUE(Board().IsExistBlocker(to.x, to.y));
            EXPECT_FALSE(Board().IsExistBlocker(from.x, from.y));
            EXPECT_FLOAT_EQ(mover->transform().position().x, start.x);
            const float ex = Board().GetXPosition(to.x);
            const float ey = Board().GetYPosition(to.y);
            // A straight up or down hop has no x difference and counts as a move to the left.
            EXPECT_EQ(mover->animator()->CurrentState(),
                      ex - start.x <= 0 ? MonsterBlocker::kMoveLeft : MonsterBlocker::kMoveRight);
            RunFor(MonsterBlocker::kMovingTime / 2);
            const engine::Vector3 half = mover->transform().position();
            // Measured along the longer axis, because a hop straight along one axis leaves the
            // other difference at 0 and would divide by it.
            const float share = std::abs(ex - start.x) > std::abs(ey - start.y) ? (half.x - start.x) / (ex - start.x)
                                                                                  : (half.y - start.y) / (ey - start.y);
            // Wide bounds: the picture must be under way at half time, but neither its exact curve
            // nor the frame it is caught in matters.
            EXPECT_GT(share, 0.3f);
            EXPECT_LT(share, 0.7f);
            EXPECT_FLOAT_EQ(half.z, start.z);
            // The extra 0.05 s lets the frame that ends the move run.
            RunFor(MonsterBlocker::kMovingTime / 2 + 0.05);
            EXPECT_FLOAT_EQ(mover->transform().position().x, ex);
            EXPECT_FLOAT_EQ(mover->transform().position().y, ey);
            EXPECT_EQ(mover->animator()->CurrentState(), MonsterBlocker::kIdle);
        }
        ASSERT_TRUE(RunUntilInput());
        EXPECT_EQ(SlotOf(still).x, stillAt.x);
        EXPECT_EQ(SlotOf(still).y, stillAt.y);
    }
    // Without this, eight turns with no hop would pass with none of the checks on the move made.
    EXPECT_TRUE(hopped) << "kind 2 never hopped in 8 turns";
    EXPECT_EQ(Logged("MonsterBlocker hop id 1"), 0);
}

}  // namespace
}  // namespace boardtest
