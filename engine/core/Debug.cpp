#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void WriteToStderr(LogLevel level, std::string_view msg) {
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s%s", kPrefix[static_cast<int>(level)], static_cast<int>(msg.size()), msg.data(),
                 (!msg.empty() && msg.back() == '\n') ? "" : "\n");
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view msg) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink)
        sink(level, msg);
    else
        WriteToStderr(level, msg);
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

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

DebugLogCapture::~DebugLogCapture() { Debug::SetSink(std::move(previous_)); }

}  // namespace engine
