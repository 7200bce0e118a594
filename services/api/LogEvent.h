// One analytics event, built by chained parameters and sent to every analytics service at once:
//   LogEvent("StageStar").Param("stage", 3).Param("star", std::uint8_t{2}).Send();
#pragma once
#include <optional>
#include <string>

#include "services/common/Dictionary.h"

namespace larkspur::fennel::api {

class LogEvent {
public:
    explicit LogEvent(std::string name) : name_(std::move(name)) {}

    // Adds the parameter (a repeated key takes the new value) and returns the same event.
    LogEvent& Param(std::string key, common::Value value);
    // To the engine's own analytics, then FirebaseTool, then FacebookTool.
    void Send() const;

    const std::string& Name() const { return name_; }
    // None until the first parameter.
    const std::optional<common::Dictionary>& Params() const { return param_; }

    static void CompletedTutorial(const std::string& contentId);
    static void UnlockedAchievement(const std::string& description);
    static void AchievedLevel(int level);

private:
    std::string name_;
    std::optional<common::Dictionary> param_;
};

}  // namespace larkspur::fennel::api
