/*
 * Collects an event's name and optional parameters, then Send hands the same dictionary to three
 * analytics services, and the static helpers build and send the standard events.
 */
#include "services/api/LogEvent.h"

#include "engine/platform/Analytics.h"
#include "services/api/EventName.h"
#include "services/api/EventParameterName.h"
#include "services/api/FacebookTool.h"
#include "services/api/FirebaseTool.h"
#include "services/util/AnalyticsParams.h"

namespace larkspur::fennel::api {

LogEvent& LogEvent::Param(std::string key, common::Value value) {
    if (!param_)
        param_.emplace();
    param_->Set(std::move(key), std::move(value));
    // Returning the same object lets calls chain on a temporary; that reference must not be kept
    // past the full expression.
    return *this;
}

void LogEvent::Send() const {
    // An event without parameters is sent with nullptr, not with an empty dictionary.
    const common::Dictionary* param = param_ ? &*param_ : nullptr;
    engine::Analytics::CustomEvent(name_, util::ToAnalyticsParams(param));
    // This tool and the next drop the event if they are not initialised, while the engine's
    // analytics above is called regardless.
    FirebaseTool::LogEvent(name_, param);
    FacebookTool::LogEvent(name_, param);
}

void LogEvent::CompletedTutorial(const std::string& contentId) {
    LogEvent(std::string(EventName::CompletedTutorial)).Param(std::string(EventParameterName::ContentID), contentId).Send();
}

void LogEvent::UnlockedAchievement(const std::string& description) {
    LogEvent(std::string(EventName::UnlockedAchievement))
        .Param(std::string(EventParameterName::Description), description)
        .Send();
}

void LogEvent::AchievedLevel(int level) {
    LogEvent(std::string(EventName::AchievedLevel)).Param(std::string(EventParameterName::Level), std::int32_t{level}).Send();
}

}  // namespace larkspur::fennel::api
