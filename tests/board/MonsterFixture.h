// The monster tests' fixture: the board fixture with a monster table and a stage monster row
// written from short lists, and where the monsters stand drawn as a picture.
#pragma once
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

class MonsterBlocker;

namespace boardtest {

// A row of BlockerTbl.
struct Kind {
    int id;
    int life;
    int moveDistance;
    int moveTurn;
};

// One entry group of stage 1's StageBlockerTbl row, as a designer writes it.
struct Rule {
    int id;
    std::string count;  // "monsters:attempts", such as "2:-1"
    std::string delay;  // "start:turn", such as "0:3"
};

class MonsterFixture : public BoardFixture {
protected:
    // `lv` with BlockerTbl holding `kinds` and stage 1 holding `rules`.
    static Level WithMonsters(const std::vector<Kind>& kinds, const std::vector<Rule>& rules, Level lv = {});

    // Where the monsters stand, rows from the top: a monster's lives left ("0" while it dies),
    // "." no monster; tokens separated by one blank.
    std::string MonstersSeen() const;
    const std::vector<MonsterBlocker*>& Monsters() const;
    // Sets the monster on slot (x, y), as if it had been placed there.
    void PutAt(MonsterBlocker* monster, int x, int y);
    // The first closed empty cell with a hint, no mark and no monster (bottom row first): a click
    // opens it alone and clears nothing. {-1, -1} when there is none.
    IntTwo ASafeCell() const;
    // Clicks it and runs until the next click is awaited.
    void ClickASafeCell();
};

}  // namespace boardtest
