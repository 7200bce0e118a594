// Small value records that tables write as numbers joined by ":" ("3:4", "0.5:1.5:2").
#pragma once

// A board slot carries x from the left and y = 0 at the bottom row.
struct IntTwo {
    int x = 0;
    int y = 0;
    bool operator==(const IntTwo&) const = default;
};

struct IntThree {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const IntThree&) const = default;
};

struct FloatTwo {
    float x = 0;
    float y = 0;
    bool operator==(const FloatTwo&) const = default;
};

struct FloatThree {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const FloatThree&) const = default;
};
