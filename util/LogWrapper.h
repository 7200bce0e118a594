// The game's logger: one line per message, "[MM-dd HH:mm:ss.fff][Tag] message", under a level mask.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "util/Singleton.h"
#include "util/TextFormat.h"

enum class LogType : int { LT_Info = 1, LT_Warning = 8, LT_Error = 16, LT_Must = 32 };

enum class LogLevel : int { LL_Nothing = 0, LL_ErrorMust = 48, LL_WarningErrorMust = 56, LL_All = 255 };

class LogWrapper : public Singleton<LogWrapper> {
public:
    using LogFunc = std::function<void(const std::string&)>;

    void Logging(LogType lt, std::string_view logMsg);

    // Logging with a "{0}"-style message filled from args.
    template <class... A>
    void Logf(LogType lt, std::string_view format, A&&... args) {
        if (Accepts(lt))  // a dropped message is not worth formatting
            Logging(lt, TextFormat::Format(format, std::forward<A>(args)...));
    }
    bool Accepts(LogType lt) const { return (static_cast<int>(lt) & static_cast<int>(logLevel_)) != 0; }

    LogLevel Level() const { return logLevel_; }
    void SetLevel(LogLevel level) { logLevel_ = level; }
    const LogFunc& ExtLogFunc() const { return extLogFunc_; }
    void SetExtLogFunc(LogFunc f) { extLogFunc_ = std::move(f); }

    // The finished line for a message, without writing it.
    static std::string FormatLine(LogType lt, std::string_view logMsg);

private:
    LogLevel logLevel_ = LogLevel::LL_All;
    LogFunc extLogFunc_;  // empty: lines go to standard output
};
