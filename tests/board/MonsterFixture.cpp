/*
 * Builds a level with monsters from short lists, then reads and steers those monsters while a test
 * plays. WithMonsters writes the lists as table text into a Level, so it has to run before the
 * stage is started with that Level. The other helpers work on the live board and need a started
 * stage.
 */
#include "tests/board/MonsterFixture.h"

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "stage/BlockerManager.h"
#include "stage/MonsterBlocker.h"

namespace boardtest {

Level MonsterFixture::WithMonsters(const std::vector<Kind>& kinds, const std::vector<Rule>& rules, Level lv) {
    std::string blockers = "ID,Life,MoveDistance,MoveTurn\n";
    for (const Kind& k : kinds)
        blockers += std::to_string(k.id) + "," + std::to_string(k.life) + "," + std::to_string(k.moveDistance) + "," +
                    std::to_string(k.moveTurn) + "\n";
    std::string header = "Stage";
    std::string row = "1";
    // Header and row must grow together, or values land under the wrong column. Index 0 gives
    // BlockerID00, Count00 and Delay00.
    for (std::size_t n = 0; n < rules.size(); ++n) {
        const std::string nn = "0" + std::to_string(n);
        header += ",BlockerID" + nn + ",Count" + nn + ",Delay" + nn;
        row += "," + std::to_string(rules[n].id) + "," + rules[n].count + "," + rules[n].delay;
    }
    lv.tables.emplace_back("BlockerTbl.csv", blockers);
    lv.tables.emplace_back("StageBlockerTbl.csv", header + "\n" + row + "\n");
    return lv;
}

std::string MonsterFixture::MonstersSeen() const {
    std::string out;
    // Goes from the top row down, so the text lines up with a stage picture.
    for (int y = Board().Height() - 1; y >= 0; --y) {
        for (int x = 0; x < Board().Width(); ++x) {
            if (x > 0)
                out += ' ';
            const MonsterBlocker* m = Board().BlockerAt(x, y);
            out += m ? std::to_string(m->Life()) : ".";
        }
        out += '\n';
    }
    return out;
}

const std::vector<MonsterBlocker*>& MonsterFixture::Monsters() const { return Board().Blockers()->ActiveBlockers(); }

void MonsterFixture::PutAt(MonsterBlocker* monster, int x, int y) {
    CellHolder* to = Board().Holder(x, y);
    ASSERT_NE(to, nullptr);
    // Without this return, a monster already in place would fail the check for a free slot.
    if (to->blocker() == monster)
        return;
    ASSERT_EQ(to->blocker(), nullptr) << "slot " << x << ":" << y << " is taken";
    // The old slot is cleared first; otherwise two slots would hold the same monster.
    monster->cellHolder()->SetBlocker(nullptr);
    to->SetBlocker(monster);
    const float z = monster->transform().position().z;
    monster->transform().SetPosition({Board().GetXPosition(x), Board().GetYPosition(y), z});
}

IntTwo MonsterFixture::ASafeCell() const {
    for (int y = 0; y < Board().Height(); ++y)
        for (int x = 0; x < Board().Width(); ++x) {
            const Cell* c = CellAt(x, y);
            // Hints can be negative beside a mine, so the test is for nonzero, not for above zero.
            if (c && !c->IsOpen() && !c->IsChecked() && c->Type() == CellType::CT_EMPTY &&
                Board().CalcHint(x, y) != 0 && !Board().IsExistBlocker(x, y))
                return {x, y};
        }
    return {-1, -1};
}

void MonsterFixture::ClickASafeCell() {
    const IntTwo p = ASafeCell();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_GE(p.x, 0) << "no safe cell left:\n" << Seen();
    Click(p.x, p.y);
    ASSERT_TRUE(RunUntilInput()) << "the turn did not end";
}

}  // namespace boardtest
