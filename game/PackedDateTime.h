// A point in time as one 64-bit value: ticks of 100 ns since 0001-01-01 00:00 in the low 62 bits and
// the kind of the date (local or universal) in the top 2; the value 0 stands for no time.
#pragma once
#include <compare>
#include <cstdint>

#include "engine/core/Calendar.h"

enum class DateKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class PackedDateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last tick a date can hold.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    PackedDateTime() = default;  // the zero date: no time
    PackedDateTime(std::int64_t ticks, DateKind kind);

    // A value of another program (cloud, old save) that is no valid date reads as no time.
    static PackedDateTime FromBinary(std::int64_t packed);
    // The calendar date is taken as it stands; the zero date gives no time.
    static PackedDateTime FromDateTime(const engine::DateTime& dt, DateKind kind);
    static std::int64_t TicksOf(const engine::DateTime& dt);

    // Gives back exactly what FromBinary read (0 for no time).
    std::int64_t ToBinary() const;
    // Truncated to the millisecond, which is all a calendar date holds.
    engine::DateTime ToDateTime() const;

    std::int64_t Ticks() const { return ticks_; }
    DateKind Kind() const { return kind_; }
    bool IsZero() const { return ticks_ == 0; }
    PackedDateTime AddTicks(std::int64_t ticks) const { return PackedDateTime(ticks_ + ticks, kind_); }

    // Points in time compare by their ticks; the kind only travels along.
    bool operator==(const PackedDateTime& o) const { return ticks_ == o.ticks_ && kind_ == o.kind_; }
    std::strong_ordering operator<=>(const PackedDateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    std::int64_t ticks_ = 0;  // 0 … MaxTicks
    DateKind kind_ = DateKind::Unspecified;
};
