/*
 * Stamps a message with the local calendar's time and a four-letter tag, then hands the line to
 * the external function if one is set, or else to standard output.
 */
#include "util/LogWrapper.h"

#include <cstdio>

#include "engine/core/Calendar.h"

namespace {

const char* Tag(LogType lt) {
    switch (lt) {
        case LogType::LT_Info: return "Info";
        case LogType::LT_Warning: return "Warn";
        case LogType::LT_Error: return "Err!";
        case LogType::LT_Must: return "Impt";
    }
    // Reached only by a number cast to LogType that matches none of its values.
    return "UnDe";
}

}  // namespace

std::string LogWrapper::FormatLine(LogType lt, std::string_view logMsg) {
    const engine::DateTime now = engine::Calendar::Now();
    const std::string time = TextFormat::Format("{0:D2}-{1:D2} {2:D2}:{3:D2}:{4:D2}.{5:D3}", now.month, now.day,
                                                now.hour, now.minute, now.second, now.millisecond);
    return TextFormat::Format("[{0}][{1}] {2}\n", time, Tag(lt), logMsg);
}

void LogWrapper::Logging(LogType lt, std::string_view logMsg) {
    // Each type is one bit of the mask: 8 & 48 is 0, so LL_ErrorMust drops a warning, while 16 &
    // 48 is 16 and lets an error pass.
    if (!Accepts(lt))
        return;
    const std::string line = FormatLine(lt, logMsg);
    if (extLogFunc_)
        extLogFunc_(line);
    else
        std::fwrite(line.data(), 1, line.size(), stdout);
}
