/*
 * Reads the date from the current engine's calendar source, or from the system clock when that
 * source is empty. Now, UtcNow and SetSource reach the source through Engine::Required, while
 * SystemNow goes straight to the system clock.
 */
#include "engine/core/Calendar.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {
namespace {

DateTime FromSystem(bool local) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. A negative
    // remainder is shifted up, -250 to 750.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                    static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

bool IsSystem(const Calendar::Source& source) {
    if (!source)
        return true;
    // Only a plain pointer to SystemNow is recognised; a lambda that calls it counts as a set
    // calendar, and UtcNow then returns its local time.
    auto* const* f = source.target<DateTime (*)()>();
    return f && *f == &Calendar::SystemNow;
}

}  // namespace

DateTime Calendar::SystemNow() { return FromSystem(true); }

DateTime Calendar::Now() {
    const Source& source = Engine::Required("Calendar::Now").def().calendar;
    return source ? source() : FromSystem(true);
}

DateTime Calendar::UtcNow() {
    const Source& source = Engine::Required("Calendar::UtcNow").def().calendar;
    // A set calendar has no time zone of its own: its local time is its UTC time.
    return IsSystem(source) ? FromSystem(false) : source();
}

void Calendar::SetSource(Source local) { Engine::Required("Calendar::SetSource").def().calendar = std::move(local); }

}  // namespace engine
