// When monsters come: the rules of a stage, each standing for count_ monsters, placed when the
// stage starts or by the turn rule from their turn on, each attempt counted against spawnTime_.
#include <gtest/gtest.h>

#include "scenes/templates/MonsterTemplate.h"
#include "stage/BlockerManager.h"
#include "stage/BlockerSpawnManagingData.h"
#include "stage/MonsterBlocker.h"
#include "tests/board/MonsterFixture.h"

namespace boardtest {
namespace {

// Every empty cell has a gem beside it: a click opens one cell and clears nothing, so a turn
// leaves the monsters alone.
constexpr const char* kHintedBoard =
    "G . G . G\n"
    ". . . . .\n"
    "G . G . G\n";

const std::vector<Kind> kKinds = {{1, 1, 0, 0}, {2, 1, 0, 0}};

class MonsterSpawnTest : public MonsterFixture {
protected:
    const std::vector<BlockerManager::BlockerSpawnManagingData>& Entries() const {
        return Board().Blockers()->SpawnManagingList();
    }
};

TEST_F(MonsterSpawnTest, RulesPlaceTheirMonstersAtTheStartOrFromTheirTurn) {
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        std::vector<std::size_t> counts;  // monsters at the start, then after turns 1 … 4
        std::vector<int> ids;             // at the end, in spawn order
    };
    const Case cases[] = {
        {"a start rule places all of its monsters", {{1, "3:0", "0:0"}}, {3, 3, 3, 3, 3}, {1, 1, 1}},
        {"a start rule does not wait for its turn", {{1, "1:0", "0:3"}}, {1, 1, 1, 1, 1}, {1}},
        {"a turn rule from turn 2", {{1, "1:-1", "1:2"}}, {0, 0, 1, 1, 1}, {1}},
        {"a turn rule's monsters come in the same turn", {{1, "2:1", "1:3"}}, {0, 0, 0, 2, 2}, {1, 1}},
        {"kept from the start and no attempt by turns: never", {{1, "1:0", "5:1"}}, {0, 0, 0, 0, 0}, {}},
        {"a rule of no monster", {{1, "0:-1", "0:0"}}, {0, 0, 0, 0, 0}, {}},
        {"rules in column order", {{2, "1:0", "0:0"}, {1, "1:-1", "1:2"}}, {1, 1, 2, 2, 2}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(kHintedBoard, WithMonsters(kKinds, c.rules));
        std::vector<std::size_t> counts = {Monsters().size()};
        BeginPlay();
        for (int turn = 1; turn <= 4; ++turn) {
            ClickASafeCell();
            counts.push_back(Monsters().size());
        }
        EXPECT_EQ(counts, c.counts);
        std::vector<int> ids;
        for (const MonsterBlocker* m : Monsters())
            ids.push_back(m->Id());
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(Logged("BlockerManager spawn id "), static_cast<int>(c.ids.size()));
    }
}

// A kind missing from BlockerTbl makes every attempt fail, so the attempts can be counted.
TEST_F(MonsterSpawnTest, EveryAttemptOfTheTurnRuleCountsAgainstSpawnTimeFailedOnesToo) {
    struct Case {
        const char* what;
        Rule rule;
        std::vector<int> attempts;  // after turns 1 … 4
    };
    const Case cases[] = {
        {"two attempts, then given up", {9, "1:2", "1:1"}, {1, 2, 2, 2}},
        {"no limit", {9, "1:-1", "1:1"}, {1, 2, 3, 4}},
        {"no attempt", {9, "1:0", "1:1"}, {0, 0, 0, 0}},
        {"a failed start is retried from its turn, and the start attempt is not counted", {9, "1:1", "0:2"},
         {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StartStage(kHintedBoard, WithMonsters(kKinds, {c.rule}));
        ASSERT_EQ(Entries().size(), 1u);
        EXPECT_EQ(Entries()[0].spawnCount_, 0);
        BeginPlay();
        std::vector<int> attempts;
        for (int turn = 1; turn <= 4; ++turn) {
            ClickASafeCell();
            attempts.push_back(Entries()[0].spawnCount_);
        }
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_FALSE(Entries()[0].isAlive_);
        EXPECT_TRUE(Monsters().empty());
    }
}

TEST_F(MonsterSpawnTest, AMonsterThatDiesIsNotReplacedByItsEntry) {
    StartStage(kHintedBoard, WithMonsters(kKinds, {{1, "1:-1", "0:0"}}));
    ASSERT_EQ(Monsters().size(), 1u);
    PutAt(Monsters()[0], 0, 0);  // on a gem: opening it clears it
    BeginPlay();
    Board().AutoOpenCells({{0, 0}});
    ASSERT_TRUE(RunUntilInput());
    RunFor(MonsterTemplate::kDieLength + 0.1);  // the death is over
    ASSERT_TRUE(Monsters().empty());
    for (int turn = 0; turn < 3; ++turn)
        ClickASafeCell();
    EXPECT_EQ(MonstersSeen(),
              ". . . . .\n"
              ". . . . .\n"
              ". . . . .\n");
    EXPECT_TRUE(Entries()[0].isAlive_);
    EXPECT_EQ(Logged("BlockerManager spawn id "), 1);
}

}  // namespace
}  // namespace boardtest
