/*
 * Hands each reported event to the current engine's one sink. The State lock is held through
 * Record, so the sink cannot be replaced in mid-report; the recording sink has its own lock
 * because tools read it without that one.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct State {
    std::mutex lock;
    std::unique_ptr<Analytics::Sink> sink = std::make_unique<Analytics::RecordingSink>();  // never null
};

State& S() { return Engine::Required("Analytics").Service<State>(); }

}  // namespace

void Analytics::RecordingSink::Record(const Event& event) {
    std::lock_guard lock(lock_);
    // At 1000 events the oldest makes room, so the 1001st pushes out the first.
    if (events_.size() == kMaxEvents)
        events_.pop_front();
    events_.push_back(event);
}

std::vector<Analytics::Event> Analytics::RecordingSink::Events() const {
    std::lock_guard lock(lock_);
    return {events_.begin(), events_.end()};
}

void Analytics::RecordingSink::Clear() {
    std::lock_guard lock(lock_);
    events_.clear();
}

void Analytics::CustomEvent(std::string_view name, Params params) { Report("engine", name, std::move(params)); }

void Analytics::Report(std::string_view channel, std::string_view name, Params params) {
    const Event event{std::string(channel), std::string(name), std::move(params)};
    auto& s = S();
    std::lock_guard lock(s.lock);
    // Record must not call back into Analytics: the lock is held and not recursive.
    s.sink->Record(event);
}

void Analytics::SetSink(std::unique_ptr<Sink> sink) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    s.sink = sink ? std::move(sink) : std::make_unique<RecordingSink>();
}

Analytics::RecordingSink* Analytics::Recording() {
    auto& s = S();
    std::lock_guard lock(s.lock);
    // The pointer dies with the sink at the next SetSink.
    return dynamic_cast<RecordingSink*>(s.sink.get());
}

}  // namespace engine
