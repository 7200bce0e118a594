/*
 * Runs the engine frame by frame without a window. The constructor puts a virtual clock into the
 * def before the engine is built from it, and the timed loops read that clock to decide when to
 * stop. They all advance through StepFrame, so the idle-frame setting applies to them alike.
 */
#include "engine/core/HeadlessRunner.h"

#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"

namespace engine {

namespace {

EngineDef Headless(EngineDef def, double step) {
    assert(!def.clock && "a headless runner steps its own virtual clock");
    def.clock = std::make_unique<VirtualClock>(step);
    if (!def.calendar)
        def.calendar = &HeadlessRunner::VirtualCalendar;
    return def;
}

}  // namespace

// The cast holds because Headless has just installed a VirtualClock. It relies on engine_ being
// declared before clock_, since members are initialised in declaration order.
HeadlessRunner::HeadlessRunner(EngineDef def, double step)
    : engine_(Headless(std::move(def), step)), clock_(static_cast<VirtualClock&>(engine_.clock())) {}

DateTime HeadlessRunner::VirtualCalendar() {
    using namespace std::chrono;
    // Adding 0.5 rounds to the nearest millisecond, so a time of 1.9999999 s gives 2000 and not
    // 1999.
    const auto ms = static_cast<std::int64_t>(Time::unscaledTime() * 1000.0 + 0.5);
    const sys_days base = year_month_day{year{kCalendarYear}, month{1}, day{1}};
    const auto at = sys_time<milliseconds>(base) + milliseconds(ms);
    const sys_days dayOf = floor<days>(at);
    const year_month_day ymd(dayOf);
    const hh_mm_ss tod(at - dayOf);
    return DateTime{int(ymd.year()),
                    static_cast<int>(unsigned(ymd.month())),
                    static_cast<int>(unsigned(ymd.day())),
                    static_cast<int>(tod.hours().count()),
                    static_cast<int>(tod.minutes().count()),
                    static_cast<int>(tod.seconds().count()),
                    static_cast<int>(tod.subseconds().count())};
}

void HeadlessRunner::StepFrame() {
    if (passIdle_)
        engine_.RunFrameUnlessIdle();
    else
        engine_.RunFrame();
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        StepFrame();
}

void HeadlessRunner::RunFor(double seconds) {
    const double end = clock_.unscaledTime() + seconds;
    // The tolerance keeps a tiny rounding error in the clock from costing one more frame.
    while (clock_.unscaledTime() < end - kWaitTolerance)
        StepFrame();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = clock_.unscaledTime() + maxSeconds;
    // The predicate is tested before the deadline, so one that comes true in the last frame still
    // counts, and a maxSeconds of 0 tests it once without stepping.
    while (!predicate()) {
        if (clock_.unscaledTime() >= end - kWaitTolerance)
            return false;
        StepFrame();
    }
    return true;
}

}  // namespace engine
