// Counts the game logger's lines while it lives, so a check can ask "did this conversion complain?"
// the way the game would, without the lines reaching the console.
#pragma once
#include "util/LogWrapper.h"

namespace cli {

class LogProbe {
public:
    LogProbe();
    ~LogProbe();
    LogProbe(const LogProbe&) = delete;
    LogProbe& operator=(const LogProbe&) = delete;

    // True when `convert` wrote no line to the logger.
    template <class F>
    bool Silent(F&& convert) {
        const int before = lines_;
        convert();
        return lines_ == before;
    }

private:
    int lines_ = 0;
    LogWrapper::LogFunc previousFunc_;
    LogLevel previousLevel_;
};

}  // namespace cli
