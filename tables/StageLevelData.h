// One stage of the level table: board size, goals, cell rates, clicks, stars and linked records.
#pragma once

struct StageLevelData {
    int level = 0;             // "Stage", the key
    int x = 0;                 // board width in columns
    int y = 0;                 // board height in rows
    int yMax = 0;              // depth of a fixed cell supply; 0 = endless random supply
    int gem = 0;               // gems to find; 0 or less = no gem goal
    int gemMax = 0;
    int gemRate = 0;           // out of 10000
    int mine = 0;              // mines to find; 0 or less = no mine goal
    int mineMax = 0;
    int mineRate = 0;          // out of 10000
    int mineDamage = 0;        // clicks lost when a mine explodes
    int badCheckDamage = 0;    // clicks lost for a check on a cell without a mine
    int click = 0;
    int point = 0;             // score goal; 0 or less = none
    int star1p = 0;
    int star2p = 0;
    int star3p = 0;
    int rewardId = 0;
    int dropItemId = 0;
    int startOpenCells = 0;
    int recommendWaitTick = 0; // milliseconds; 0 = no recommendations
};
