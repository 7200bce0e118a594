/*
 * Forwards each call to the clock of the current engine, which is looked up anew every time, so
 * nothing here goes stale when the engine changes. Without an engine SetTimeScale does nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

Clock* CurrentClock() {
    Engine* e = Engine::Current();
    return e ? &e->clock() : nullptr;
}

}  // namespace

double Time::time() {
    const Clock* c = CurrentClock();
    return c ? c->time() : 0.0;
}

double Time::unscaledTime() {
    const Clock* c = CurrentClock();
    return c ? c->unscaledTime() : 0.0;
}

double Time::deltaTime() {
    const Clock* c = CurrentClock();
    return c ? c->deltaTime() : 0.0;
}

double Time::unscaledDeltaTime() {
    const Clock* c = CurrentClock();
    return c ? c->unscaledDeltaTime() : 0.0;
}

// Without an engine this is 1, not 0, so code that multiplies by it keeps normal speed.
double Time::timeScale() {
    const Clock* c = CurrentClock();
    return c ? c->timeScale() : 1.0;
}

void Time::SetTimeScale(double scale) {
    if (Clock* c = CurrentClock())
        c->SetTimeScale(scale);
}

int Time::frameCount() {
    const Clock* c = CurrentClock();
    return c ? c->frameCount() : 0;
}

std::int64_t Time::TickCount() {
    const Clock* c = CurrentClock();
    return c ? c->TickCount() : 0;
}

}  // namespace engine
