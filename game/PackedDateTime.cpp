/*
 * Converts between calendar dates, 100 ns ticks and one packed 64-bit value. Reading masks off the
 * kind bits, checks the tick range and maps the kind; writing puts the two parts together again.
 * Calendar dates pass through a day count: DaysFromCivil and CivilFromDays are inverses and must
 * share the same offsets.
 */
#include "game/PackedDateTime.h"

#include <algorithm>

#include "util/LogWrapper.h"

namespace {

constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;
constexpr std::int64_t kTicksPerDay = 86'400 * PackedDateTime::TicksPerSecond;

// Days from 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: -1
    // gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The day within the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306. For 0001-01-01 the year becomes 0, the day of the era is 306, and 306 - 719468 +
    // 719162 = 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 is day 719162 after 0001-01-01; the algorithm counts from 1970.
    return era * 146097 + doe - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too many.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February get back the year that the March-based count took from them.
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

PackedDateTime::PackedDateTime(std::int64_t ticks, DateKind kind)
    : ticks_(std::clamp<std::int64_t>(ticks, 0, MaxTicks)), kind_(kind) {}

PackedDateTime PackedDateTime::FromBinary(std::int64_t packed) {
    // Local sets the top bit, so packed local times are negative. The shift is done on the
    // unsigned value to bring down 0 to 3 without the sign.
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto ticks = static_cast<std::int64_t>(bits & kTickMask);
    if (ticks > MaxTicks) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "PackedDateTime.FromBinary() {0} is no date", packed);
        return {};
    }
    // Kind 3 is what other writers use for a local time in an ambiguous hour: still local.
    const auto kindBits = static_cast<int>(bits >> 62);
    PackedDateTime t;
    t.ticks_ = ticks;
    t.kind_ = kindBits == 0 ? DateKind::Unspecified : kindBits == 1 ? DateKind::Utc : DateKind::Local;
    return t;
}

// Checks no range itself; FromDateTime sends the result through the clamping constructor. One
// second past midnight on 0001-01-02 gives 864,000,000,000 + 10,000,000 ticks.
std::int64_t PackedDateTime::TicksOf(const engine::DateTime& dt) {
    const std::int64_t days = DaysFromCivil(dt.year, dt.month, dt.day);
    return days * kTicksPerDay + (std::int64_t{dt.hour} * 3600 + std::int64_t{dt.minute} * 60 + dt.second) * TicksPerSecond +
           std::int64_t{dt.millisecond} * TicksPerMillisecond;
}

PackedDateTime PackedDateTime::FromDateTime(const engine::DateTime& dt, DateKind kind) {
    if (dt == engine::DateTime{})
        return {};
    return PackedDateTime(TicksOf(dt), kind);
}

std::int64_t PackedDateTime::ToBinary() const {
    // A value without ticks may still carry a kind, for example after the constructor clamped a
    // negative count. It is written as plain 0, the mark for no time.
    if (ticks_ == 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) |
                                     (static_cast<std::uint64_t>(kind_) << 62));
}

engine::DateTime PackedDateTime::ToDateTime() const {
    engine::DateTime dt;
    CivilFromDays(ticks_ / kTicksPerDay, dt.year, dt.month, dt.day);
    std::int64_t rest = ticks_ % kTicksPerDay;
    dt.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    dt.minute = static_cast<int>(rest / TicksPerMinute);
    rest %= TicksPerMinute;
    dt.second = static_cast<int>(rest / TicksPerSecond);
    rest %= TicksPerSecond;
    dt.millisecond = static_cast<int>(rest / TicksPerMillisecond);
    return dt;
}
