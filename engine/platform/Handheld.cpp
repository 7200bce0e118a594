/*
 * Counts vibration requests and hands each to an optional callback, both kept in a per-engine
 * service. Without a current engine, requests and new callbacks are dropped and the count reads 0.
 */
#include "engine/platform/Handheld.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Vibration {
    int count = 0;
    std::function<void()> vibrate;
};

Vibration* State() {
    Engine* e = Engine::Current();
    return e ? &e->Service<Vibration>() : nullptr;
}

}  // namespace

void Handheld::Vibrate() {
    Vibration* v = State();
    if (!v)
        return;
    ++v->count;
    if (v->vibrate)
        v->vibrate();
}

int Handheld::VibrateCount() {
    const Vibration* v = State();
    return v ? v->count : 0;
}

void Handheld::SetVibrator(std::function<void()> vibrate) {
    if (Vibration* v = State())
        v->vibrate = std::move(vibrate);
}

}  // namespace engine
