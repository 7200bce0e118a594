/*
 * Passes each event to the engine's analytics under the label "facebook", after converting its
 * parameters with the shared helper.
 */
#include "services/desktop/FacebookToolBridge.h"

#include "engine/platform/Analytics.h"
#include "services/util/AnalyticsParams.h"

namespace larkspur::fennel::desktop {

void FacebookToolBridge::LogEvent(const std::string& name, const common::Dictionary* param) {
    engine::Analytics::Report("facebook", name, util::ToAnalyticsParams(param));
}

}  // namespace larkspur::fennel::desktop
