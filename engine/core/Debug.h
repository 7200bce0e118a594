// The engine's debug log: every line the game and the engine report, at one of three levels. Lines
// go to the current engine's sink (EngineDef::logSink); on a thread without an engine (start-up,
// a worker) they go to standard error, so a line is never lost for want of an engine.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void LogWarning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void LogError(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // Replaces where the current engine's lines go (default: standard error); on a thread with no
    // engine, where that thread's lines go until an engine runs. An empty sink restores the default.
    // Returns the sink that was in place, so a caller can put it back.
    static Sink SetSink(Sink sink);
};

// Collects the current engine's debug log while it lives, then restores its previous sink; for
// tools and tests.
class DebugLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit DebugLogCapture(bool forward = false);
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Debug::Sink previous_;
};

}  // namespace engine
