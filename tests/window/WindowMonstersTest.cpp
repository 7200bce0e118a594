// Monsters in the real window, played with the mouse on the first stage that places them: they stand
// on the board with their lives shown, a tap on a monster's slot does nothing, and the cell under a
// monster cleared by the player's switch (after a long press flagged it) hits the monster. With
// DEEPFOLD_SHOTS naming a folder, each step leaves a PNG there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/GameManager.h"
#include "stage/BlockerManager.h"
#include "stage/MonsterBlocker.h"
#include "stage/MonsterLifeManager.h"
#include "tests/window/WindowFixture.h"

namespace {

constexpr int kStage = 8;
constexpr double kLongPress = 0.6;  // past the half second that makes a press a flag

class WindowMonstersTest : public WindowFixture {
protected:
    StageInfo& Record() { return *Board()->stageInfo(); }
    const std::vector<MonsterBlocker*>& Monsters() { return Board()->Blockers()->ActiveBlockers(); }
    bool OnBoard(const MonsterBlocker* m) { return std::ranges::find(Monsters(), m) != Monsters().end(); }

    int OpenCells() {
        int n = 0;
        for (int y = 0; y < Board()->Height(); ++y)
            for (int x = 0; x < Board()->Width(); ++x)
                if (const Cell* c = Board()->CellAt(x, y); c && c->IsOpen())
                    ++n;
        return n;
    }

    engine::Vector2 SlotPoint(int x, int y) {
        return engine::Camera::MainWorldToScreen({Board()->GetXPosition(x), Board()->GetYPosition(y), 0});
    }
};

TEST_F(WindowMonstersTest, MonstersStandOnTheBoardTurnATapAwayAndAClearedCellUnderOneHitsIt) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    Manager()->Player().SetLevel(kStage);
    ASSERT_NO_FATAL_FAILURE(RevisitMap());
    ASSERT_NO_FATAL_FAILURE(EnterStage(kStage));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_NE(Board()->Blockers(), nullptr);

    // Each monster stands on its slot, drawn, with one lit pip per life over its head.
    ASSERT_FALSE(Monsters().empty()) << "stage " << kStage << " placed no monster";
    for (const MonsterBlocker* m : Monsters()) {
        ASSERT_NE(m->cellHolder(), nullptr);
        const int x = m->cellHolder()->X();
        const int y = m->cellHolder()->Y();
        SCOPED_TRACE("the monster at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_TRUE(Board()->IsExistBlocker(x, y));
        EXPECT_EQ(Board()->BlockerAt(x, y), m);
        EXPECT_EQ(m->Life(), m->Data().life_);
        EXPECT_TRUE(m->gameObject().activeInHierarchy());
        int pips = 0;
        for (const engine::SpriteRenderer* pip : m->lifeManager()->Pips())
            pips += pip->gameObject().activeInHierarchy();
        EXPECT_EQ(pips, m->Data().life_);
        EXPECT_NE(Board()->CellAt(x, y), nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-1-on-the-board"));
    // The start's random opens may have opened a monster's cell; the one aimed at stands on a closed one.
    const auto closed = std::ranges::find_if(Monsters(), [&](const MonsterBlocker* m) {
        const Cell* c = Board()->CellAt(m->cellHolder()->X(), m->cellHolder()->Y());
        return c && !c->IsOpen();
    });
    ASSERT_NE(closed, Monsters().end()) << "every monster stands on an open cell";
    MonsterBlocker* monster = *closed;
    const engine::WeakRef<MonsterBlocker> monsterRef = monster;
    const int x = monster->cellHolder()->X();
    const int y = monster->cellHolder()->Y();
    const int lives = monster->Life();
    SCOPED_TRACE("the monster at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    Cell* under = Board()->CellAt(x, y);
    const engine::WeakRef<Cell> underRef = under;
    const engine::Vector2 slot = SlotPoint(x, y);
    // The pointer reaches the cell under the monster: it is the board that turns the tap away.
    ASSERT_TRUE(PointerHits(slot, under->gameObject()));

    // A tap on its slot: no click, nothing opens, the monster is unharmed.
    StageInfo& si = Record();
    const int clicks = si.ClickCount();
    const int open = OpenCells();
    Click(slot);
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-2-tapped"));
    StepFor(0.5);
    EXPECT_EQ(si.ClickCount(), clicks);
    EXPECT_EQ(OpenCells(), open);
    ASSERT_TRUE(underRef);
    EXPECT_FALSE(under->IsOpen());
    EXPECT_TRUE(WaitsForInput());
    ASSERT_TRUE(monsterRef);
    EXPECT_EQ(monster->Life(), lives);

    // A long press flags the cell under it, and the switch opens and clears the flagged cell.
    LongPress(slot, kLongPress);
    StepFor(0.2);
    ASSERT_TRUE(underRef);
    ASSERT_TRUE(under->IsChecked()) << "the long press did not flag the cell under the monster";
    EXPECT_EQ(si.ClickCount(), clicks);
    EXPECT_TRUE(WaitsForInput());
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-3-flagged"));
    const bool holds = under->IsGem() || under->IsMine();
    const int found = si.FindGem() + si.FindMine();
    const int penalty = si.ClickCountByMine();
    ASSERT_NO_FATAL_FAILURE(TapItem(ItemID::Item_ID_Explode));
    ASSERT_TRUE(StepUntil([&] { return !monsterRef || monsterRef->Life() < lives; }, 10))
        << "clearing the cell under the monster did not hit it";
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-4-hit"));
    EXPECT_TRUE(!underRef || underRef->IsOpen()) << "the cell under the monster stayed closed";
    StepFor(0.25);
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-5-hit-later"));
    if (lives == 1) {
        // Its death plays out, then it leaves the board and its slot.
        ASSERT_TRUE(StepUntil([&] { return !OnBoard(monster); }, 5)) << "the monster did not die";
        EXPECT_FALSE(monsterRef);
        EXPECT_FALSE(Board()->IsExistBlocker(x, y));
    } else {
        ASSERT_TRUE(monsterRef);
        EXPECT_EQ(monster->Life(), lives - 1);
        EXPECT_TRUE(OnBoard(monster));
    }
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_NO_FATAL_FAILURE(Shot("monsters-6-after"));
    EXPECT_EQ(si.ClickCount(), clicks);
    // What the flagged cell held counts as for any flag: found, or a wrong flag's penalty.
    if (holds) {
        EXPECT_EQ(si.FindGem() + si.FindMine(), found + 1);
        EXPECT_EQ(si.ClickCountByMine(), penalty);
    } else {
        EXPECT_EQ(si.FindGem() + si.FindMine(), found);
        EXPECT_EQ(si.ClickCountByMine(), penalty + si.BadCheckDamage());
    }
}

}  // namespace
