#include "engine/core/Calendar.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

Calendar::Source& CurrentSource() {
    static Calendar::Source source;
    return source;
}

DateTime FromSystem(bool local) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                    static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

}  // namespace

DateTime Calendar::Now() {
    Source source;
    {
        std::lock_guard lock(SourceMutex());
        source = CurrentSource();
    }
    return source ? source() : FromSystem(true);
}

DateTime Calendar::UtcNow() {
    {
        std::lock_guard lock(SourceMutex());
        // A set calendar has no time zone of its own: its local time is its UTC time.
        if (CurrentSource())
            return CurrentSource()();
    }
    return FromSystem(false);
}

void Calendar::SetSource(Source local) {
    std::lock_guard lock(SourceMutex());
    CurrentSource() = std::move(local);
}

}  // namespace engine
