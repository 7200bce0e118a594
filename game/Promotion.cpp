#include "game/Promotion.h"

#include "util/LogWrapper.h"

namespace {
void Unavailable(const char* what) {
    LogWrapper::Instance().Logf(LogType::LT_Warning, "Promotion.{0}: no promotion tool on this platform", what);
}
}  // namespace

void Promotion::OpenStoreAppPage(bool) { Unavailable("OpenStoreAppPage"); }
void Promotion::OpenStoreDeveloperPage() { Unavailable("OpenStoreDeveloperPage"); }
void Promotion::ShareCurrentScreen(const std::string&, const std::string&) { Unavailable("ShareCurrentScreen"); }
void Promotion::ShareMessage(const std::string&, const std::string&) { Unavailable("ShareMessage"); }
