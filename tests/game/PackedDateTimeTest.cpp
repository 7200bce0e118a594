// The 64-bit packed date: ticks of 100 ns and the date kind in one value, 0 for no time, and every
// value the game writes reads back as the same moment.
#include "game/PackedDateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedDateTimeTest, DatesRoundTripExactly) {
    struct Case {
        engine::DateTime dt;
        DateKind kind;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 1}, DateKind::Local},
        {{2024, 2, 29, 23, 59, 59, 999}, DateKind::Local},
        {{2026, 5, 4, 10, 0, 0, 0}, DateKind::Utc},
        {{1970, 1, 1, 0, 0, 0, 0}, DateKind::Unspecified},
        {{2100, 3, 1, 12, 30, 15, 250}, DateKind::Local},
        {{9999, 12, 31, 23, 59, 59, 999}, DateKind::Utc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt.year << "-" << c.dt.month << "-" << c.dt.day);
        const PackedDateTime p = PackedDateTime::FromDateTime(c.dt, c.kind);
        const std::int64_t packed = p.ToBinary();
        EXPECT_NE(packed, 0);
        const PackedDateTime back = PackedDateTime::FromBinary(packed);
        EXPECT_EQ(back, p);
        EXPECT_EQ(back.Kind(), c.kind);
        EXPECT_EQ(back.ToDateTime(), c.dt);
        EXPECT_EQ(back.ToBinary(), packed);
    }
}

TEST(PackedDateTimeTest, ZeroMeansNoTime) {
    EXPECT_EQ(PackedDateTime::FromDateTime(engine::DateTime{}, DateKind::Local).ToBinary(), 0);
    EXPECT_TRUE(PackedDateTime::FromBinary(0).IsZero());
    EXPECT_EQ(PackedDateTime::FromBinary(0).ToDateTime(), engine::DateTime{});
}

TEST(PackedDateTimeTest, TicksAreHundredsOfNanosecondsFromYearOne) {
    // One day and 1 ms after the start of the calendar.
    EXPECT_EQ(PackedDateTime::TicksOf({1, 1, 2, 0, 0, 0, 1}), 864'000'000'000 + 10'000);
    // The Unix epoch is 62135596800 s after it.
    EXPECT_EQ(PackedDateTime::TicksOf({1970, 1, 1, 0, 0, 0, 0}), 621'355'968'000'000'000);
    const std::int64_t local = PackedDateTime::FromDateTime({1970, 1, 1, 0, 0, 0, 0}, DateKind::Local).ToBinary();
    EXPECT_EQ(static_cast<std::uint64_t>(local) >> 62, 2u);
}

TEST(PackedDateTimeTest, AValueThatIsNoDateReadsAsNoTime) {
    // Ticks past the last day of year 9999.
    EXPECT_TRUE(PackedDateTime::FromBinary(PackedDateTime::MaxTicks + 1).IsZero());
    EXPECT_TRUE(PackedDateTime::FromBinary(std::int64_t{-1}).IsZero());
    // Sub-millisecond ticks written by another program still round-trip as values.
    const std::int64_t odd = 638'500'000'000'000'123;
    EXPECT_EQ(PackedDateTime::FromBinary(odd).ToBinary(), odd);
}

}  // namespace
