// A monster's lives: one or two, shown as pips; a life goes whenever the cell in its slot is
// cleared, however it was opened; the last one plays its death, which it dies at the end of. Its
// slot refuses the player's ordinary click the whole time, while a long press still flags the cell.
#include <gtest/gtest.h>

#include <functional>

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/MonsterTemplate.h"
#include "stage/MonsterBlocker.h"
#include "stage/MonsterLifeManager.h"
#include "tests/board/MonsterFixture.h"

namespace boardtest {
namespace {

// Two rows of empty cells, more coming from above: opening any cell floods and clears them all.
constexpr const char* kFloodBoard =
    ". . .\n. . .\n. . .\n. . .\n. . .\n"
    ". . .\n. . .\n. . .\n. . .\n. . .\n";

class MonsterLifeTest : public MonsterFixture {
protected:
    // Stage 1 with one monster of kind 3 and `life`, put on slot (1, 0).
    MonsterBlocker* StartWithMonster(int life, Level lv = {}) {
        lv.rows = 2;
        StartStage(kFloodBoard, WithMonsters({{3, life, 0, 0}}, {{3, "1:0", "0:0"}}, lv));
        if (Monsters().size() != 1)
            return nullptr;
        PutAt(Monsters()[0], 1, 0);
        return Monsters()[0];
    }
    static std::string SpriteName(const engine::SpriteRenderer* sr) {
        return sr->sprite() ? sr->sprite()->name : "";
    }
    // Each pip: "on", "off", or "-" hidden.
    static std::string Pips(const MonsterBlocker* m) {
        std::string out;
        for (const engine::SpriteRenderer* pip : m->lifeManager()->Pips()) {
            if (!pip->gameObject().activeSelf())
                out += "-";
            else
                out += SpriteName(pip) == SpriteNames::kMonsterLifeOn ? "on" : "off";
            out += " ";
        }
        return out;
    }
    std::string Body(const MonsterBlocker* m) const { return SpriteName(m->GetComponent<engine::SpriteRenderer>()); }
};

TEST_F(MonsterLifeTest, LivesAreOneOrTwoAndTheirPipsSitOverTheMonster) {
    struct Case {
        int life;  // in BlockerTbl
        int lives;
        std::string pips;
        float pip0x;
    };
    const Case cases[] = {{0, 1, "on - ", 0}, {1, 1, "on - ", 0}, {2, 2, "on on ", -0.2f}, {5, 2, "on on ", -0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Life " << c.life);
        Fresh();
        const MonsterBlocker* m = StartWithMonster(c.life);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Life(), c.lives);
        EXPECT_EQ(Pips(m), c.pips);
        EXPECT_FLOAT_EQ(m->lifeManager()->Pips()[0]->transform().localPosition().x, c.pip0x);
        if (c.lives == 2) {
            EXPECT_FLOAT_EQ(m->lifeManager()->Pips()[1]->transform().localPosition().x, 0.2f);
        }
        EXPECT_EQ(Body(m), SpriteNames::Monster(3));
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kIdle);
    }
}

TEST_F(MonsterLifeTest, ATapOnAMonstersSlotDoesNothingAndALongPressStillFlagsIt) {
    Level lv;
    lv.items = {{ItemID::Item_ID_Check, 1}};
    MonsterBlocker* monster = StartWithMonster(1, lv);
    ASSERT_NE(monster, nullptr);
    BeginPlay();
    Click(1, 0);
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kBlock);  // it shows it is in the way
    RunFor(0.5);
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kIdle);
    EXPECT_EQ(Board().State(), StageState::InputWait);
    EXPECT_EQ(Info().ClickCount(), 0);
    EXPECT_EQ(Seen(),
              "# # #\n"
              "# # #\n");
    Flag(1, 0);
    EXPECT_EQ(Seen(),
              "# # #\n"
              "# F #\n");
    EXPECT_EQ(Info().ClickCount(), 0);
    EXPECT_EQ(MonstersSeen(),
              ". . .\n"
              ". 1 .\n");
}

// However the cell under it is opened and cleared, a two-life monster loses one life.
TEST_F(MonsterLifeTest, EveryWayOfClearingTheCellUnderAMonsterCostsItALife) {
    struct Case {
        const char* what;
        std::vector<ItemData> items;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a flood from a click beside it", {}, [this] { Click(0, 1); }},
        {"the row opener aimed beside it",
         {{ItemID::Item_ID_HLineOpener, 1}},
         [this] {
             ASSERT_TRUE(TapItem(ItemID::Item_ID_HLineOpener));
             Click(2, 0);
         }},
        {"the 3x3 opener aimed beside it",
         {{ItemID::Item_ID_OpenerInNineCells, 1}},
         [this] {
             ASSERT_TRUE(TapItem(ItemID::Item_ID_OpenerInNineCells));
             Click(0, 1);
         }},
        {"the switch, after a long press flagged it",
         {{ItemID::Item_ID_Check, 1}, {ItemID::Item_ID_Explode, 1}},
         [this] {
             Flag(1, 0);
             ASSERT_TRUE(TapItem(ItemID::Item_ID_Explode));
         }},
        {"an automatic opening", {}, [this] { Board().AutoOpenCells({{1, 0}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Level lv;
        lv.items = c.items;
        MonsterBlocker* m = StartWithMonster(2, lv);
        ASSERT_NE(m, nullptr);
        BeginPlay();
        c.open();
        ASSERT_TRUE(RunUntilState(StageState::Delete));
        EXPECT_EQ(m->Life(), 1);
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kDamaged);
        EXPECT_EQ(Body(m), SpriteNames::MonsterHit(3));
        EXPECT_EQ(Pips(m), "on off ");
        EXPECT_EQ(Logged("[Info] MonsterBlocker hit id 3 at 1:0 life 1"), 1);
        ASSERT_TRUE(RunUntilInput());
        RunFor(MonsterTemplate::kHitLength);
        EXPECT_EQ(MonstersSeen(),
                  ". . .\n"
                  ". 1 .\n");
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kIdle);
        EXPECT_EQ(Body(m), SpriteNames::Monster(3));
        EXPECT_EQ(Logged("MonsterBlocker die"), 0);
    }
}

TEST_F(MonsterLifeTest, TheLastLifePlaysTheDeathWhichStillBlocksAndThenTheMonsterLeaves) {
    struct Case {
        const char* what;
        int lives;
        int moveDistance;  // a movable one tries a hop in every turn
    };
    const Case cases[] = {{"one life", 1, 0}, {"two lives", 2, 0}, {"one life, movable", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Level lv;
        lv.rows = 2;
        StartStage(kFloodBoard, WithMonsters({{3, c.lives, c.moveDistance, 0}}, {{3, "1:0", "0:0"}}, lv));
        ASSERT_EQ(Monsters().size(), 1u);
        MonsterBlocker* m = Monsters()[0];
        PutAt(m, 1, 0);
        const engine::WeakRef<engine::GameObject> object(&m->gameObject());
        BeginPlay();
        for (int hit = 1; hit < c.lives; ++hit) {
            Board().AutoOpenCells({{1, 0}});
            ASSERT_TRUE(RunUntilInput());
        }
        Board().AutoOpenCells({{1, 0}});
        ASSERT_TRUE(RunUntilState(StageState::Delete));
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kDie);
        EXPECT_EQ(Pips(m), "- - ");
        ASSERT_TRUE(RunUntilInput());
        // Still dying, through the turn's hop attempts: on its slot, listed, refusing a click.
        ASSERT_TRUE(object);
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kDie);
        EXPECT_EQ(MonstersSeen(),
                  ". . .\n"
                  ". 0 .\n");
        const int clicks = Info().ClickCount();
        Click(1, 0);
        EXPECT_EQ(Board().State(), StageState::InputWait);
        EXPECT_EQ(Info().ClickCount(), clicks);
        // Another cleared cell in its slot while it dies does not start the death again.
        m->GetDamage(1);
        EXPECT_EQ(m->Life(), 0);
        EXPECT_EQ(m->animator()->CurrentState(), MonsterBlocker::kDie);
        RunFor(MonsterTemplate::kDieLength);
        EXPECT_FALSE(object);
        EXPECT_TRUE(Monsters().empty());
        EXPECT_FALSE(Board().IsExistBlocker(1, 0));
        EXPECT_EQ(Logged("MonsterBlocker hit id 3"), c.lives);
        EXPECT_EQ(Logged("[Info] MonsterBlocker die id 3 at 1:0"), 1);
        EXPECT_EQ(Logged("MonsterBlocker hop"), 0);
        // Its slot takes clicks again.
        Click(1, 0);
        EXPECT_EQ(Info().ClickCount(), clicks + 1);
    }
}

}  // namespace
}  // namespace boardtest
