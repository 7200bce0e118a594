// One monster entry of a stage: which kind, how many slots, and when they (re)appear.
#pragma once

struct BlockerSpawnData {
    int id_ = 0;          // the monster kind
    int count_ = 0;       // slots; each brings its own monster
    int spawnTime_ = 0;   // returns per slot after removal; -1 = without limit
    int startDelay_ = 0;  // 0 = placed when the stage begins
    int spawnDelay_ = 0;  // turns between removal and return
};
