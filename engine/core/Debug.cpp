/*
 * Sends each log line to one sink: the current engine's, or this thread's own when no engine runs,
 * with standard error standing in for an empty one. DebugLogCapture works by swapping itself in
 * through SetSink.
 */
#include "engine/core/Debug.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view msg) {
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    // A string_view need not end in a null, so its length is passed along; the newline is added
    // only when the message lacks one.
    std::fprintf(stderr, "%s%.*s%s", kPrefix[static_cast<int>(level)], static_cast<int>(msg.size()), msg.data(),
                 (!msg.empty() && msg.back() == '\n') ? "" : "\n");
}

// Where lines go on a thread with no engine (a tool setting up its engine's store, say).
thread_local Debug::Sink noEngineSink;

}  // namespace

void Debug::Write(LogLevel level, std::string_view msg) {
    Engine* e = Engine::Current();
    const Sink& sink = e ? e->def().logSink : noEngineSink;
    if (sink)
        sink(level, msg);
    else
        WriteToStderr(level, msg);
}

Debug::Sink Debug::SetSink(Sink sink) {
    Engine* e = Engine::Current();
    Sink& current = e ? e->def().logSink : noEngineSink;
    Sink previous = std::move(current);
    current = std::move(sink);
    return previous;
}

// The sink holds this object's address, which is why captures cannot be copied. Text is copied
// because the view may not outlive the call.
DebugLogCapture::DebugLogCapture(bool forward) {
    previous_ = Debug::SetSink([this, forward](LogLevel level, std::string_view msg) {
        lines_.push_back({level, std::string(msg)});
        if (forward) {
            if (previous_)
                previous_(level, msg);
            else
                WriteToStderr(level, msg);
        }
    });
}

// Restores the sink of whichever engine is current now, so end nested captures in reverse order
// and under the engine they began with.
DebugLogCapture::~DebugLogCapture() { Debug::SetSink(std::move(previous_)); }

}  // namespace engine
