// Thousands separators and the integer base-2 logarithm.
#include "util/UtilityFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(UtilityFunctionsTest, CommaFormat) {
    struct Case {
        std::int64_t value;
        std::string expected;
    };
    // The rows sit on both sides of the grouping: -999 has four characters but only three digits,
    // so its sign must not earn it a comma. The int64 minimum has no positive counterpart, so code
    // that negates the value before formatting would overflow on that row.
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {-999, "-999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1000000, "1,000,000"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UtilityFunctions::ConvIntToCommaFormatNumber(c.value), c.expected);
    }
}

TEST(UtilityFunctionsTest, LogTwo) {
    struct Case {
        std::int64_t value;
        int expected;
    };
    // Results round down: 1023 lies between 2^9 = 512 and 2^10 = 1024, so it gives 9. Zero and
    // negatives have no logarithm and are expected to give 0. The int64 maximum is 2^63 - 1, hence
    // 62.
    const std::vector<Case> cases = {
        {1, 0}, {2, 1}, {3, 1}, {1023, 9}, {1024, 10}, {0, 0}, {-5, 0},
        {std::numeric_limits<std::int64_t>::max(), 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UtilityFunctions::GetLogTwo(c.value), c.expected);
    }
}

TEST(UtilityFunctionsTest, AddClampedStopsAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int a, b, expected;
    };
    // kMax - 10 + 100 passes the limit by 90, and signed overflow is undefined in C++, so the sum
    // cannot be formed in int and clamped afterwards. kMax + kMin fits and must come out exact, as
    // -1.
    const std::vector<Case> cases = {
        {5, -7, -2}, {kMax - 10, 100, kMax}, {kMax, kMax, kMax}, {kMin + 1, -5, kMin}, {kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        EXPECT_EQ(UtilityFunctions::AddClamped(c.a, c.b), c.expected);
    }
}

}  // namespace
