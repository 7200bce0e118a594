#include "app/cli/validate/LogProbe.h"

namespace cli {

LogProbe::LogProbe() {
    auto& logger = LogWrapper::Instance();
    previousFunc_ = logger.ExtLogFunc();
    previousLevel_ = logger.Level();
    logger.SetLevel(LogLevel::LL_All);  // a muted level would hide the very lines we count
    logger.SetExtLogFunc([this](const std::string&) { ++lines_; });
}

LogProbe::~LogProbe() {
    auto& logger = LogWrapper::Instance();
    logger.SetExtLogFunc(std::move(previousFunc_));
    logger.SetLevel(previousLevel_);
}

}  // namespace cli
