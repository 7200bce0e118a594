/*
 * Passes store and sharing requests on to the promotion tool; each goes through Tool(), which
 * either yields a usable tool or logs the name of the refused call.
 */
#include "game/Promotion.h"

#include "services/api/PromotionTool.h"
#include "services/api/Services.h"
#include "util/LogWrapper.h"

namespace api = larkspur::fennel::api;

namespace {

// The tool when the player can be sent somewhere; else one line and none.
api::PromotionTool* Tool(const char* what) {
    // Both checks are needed: the service kind rules out the placeholder, and the instance may
    // still be null with another kind. Either failure ends in the same warning.
    if (Promotion::Available())
        if (api::PromotionTool* tool = api::PromotionTool::Instance())
            return tool;
    LogWrapper::Instance().Logf(LogType::LT_Warning, "Promotion.{0}: no promotion tool on this platform", what);
    return nullptr;
}

}  // namespace

// Asked afresh on each call rather than remembered, so the answer follows the services in use at
// that moment.
bool Promotion::Available() { return api::Services::Kind() != api::ServiceKind::Dummy; }

void Promotion::OpenStoreAppPage(bool rating) {
    if (api::PromotionTool* tool = Tool("OpenStoreAppPage"))
        tool->OpenStoreAppPage(rating);
}

void Promotion::OpenStoreDeveloperPage() {
    if (api::PromotionTool* tool = Tool("OpenStoreDeveloperPage"))
        tool->OpenStoreDeveloperPage();
}

void Promotion::ShareCurrentScreen(const std::string& subject, const std::string& message) {
    if (api::PromotionTool* tool = Tool("ShareCurrentScreen"))
        tool->ShareCurrentScreen(subject, message);
}

void Promotion::ShareMessage(const std::string& subject, const std::string& message) {
    if (api::PromotionTool* tool = Tool("ShareMessage"))
        tool->ShareMessage(subject, message);
}
