// Number helpers the game shares: thousands separators, the integer base-2 logarithm, and a sum
// that stops at the int limits.
#pragma once
#include <cstdint>
#include <string>

class UtilityFunctions {
public:
    // "12,345", "-1,234,567"; zero is "0" (the "#,#" pattern alone would print nothing).
    static std::string ConvIntToCommaFormatNumber(std::int64_t value);

    // How often value halves (integer division) while above 1: floor(log2) from 1 up, 0 below.
    static int GetLogTwo(std::int64_t value);

    // a + b, held at INT_MIN / INT_MAX: counts that grow without bound (gold, quest totals) may come
    // from an edited or cloud-supplied save, and must not overflow.
    static int AddClamped(int a, int b);
};
