// Date and time of day for the game (log stamps, save dates, refill times), from the current
// engine's calendar (EngineDef::calendar); tests can fix it.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A local date and time, to the millisecond.
struct DateTime {
    int year = 1;
    int month = 1;   // 1 … 12
    int day = 1;     // 1 … 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

class Calendar {
public:
    using Source = std::function<DateTime()>;

    // The local time now: the system's, unless a source was set.
    static DateTime Now();
    // The system's local time, as a source to ask for it explicitly (an engine whose runner would
    // otherwise fix the calendar).
    static DateTime SystemNow();
    // The same moment in UTC (for values that must not move with the time zone).
    static DateTime UtcNow();

    // Fixes or drives the current engine's calendar (tests, replays); an empty source goes back to
    // the system's.
    static void SetSource(Source local);
    static void SetFixed(const DateTime& local) {
        SetSource([local] { return local; });
    }
};

}  // namespace engine
