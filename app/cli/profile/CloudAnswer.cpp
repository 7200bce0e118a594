#include "app/cli/profile/CloudAnswer.h"

#include <nlohmann/json.hpp>

#include "engine/core/MessageArg.h"

namespace cli {
namespace {

nlohmann::ordered_json Parse(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
}

}  // namespace

void CloudAnswer::Awake() {
    for (const char* message : {"OnGameCenterSave", "OnGameCenterLoad"})
        OnMessage(message, [this](const engine::MessageArg& a) { answer_ = a.Text(); });
}

std::optional<std::string> CloudAnswer::Error() const {
    const auto json = Parse(answer_);
    if (!json.is_object())
        return answer_ ? std::optional<std::string>("the answer is not a JSON object") : std::nullopt;
    if (const auto it = json.find("error"); it != json.end())
        return it->is_string() ? it->get<std::string>() : it->dump();
    return std::nullopt;
}

bool CloudAnswer::HasData() const {
    const auto json = Parse(answer_);
    return json.is_object() && json.contains("data") && json["data"].is_string();
}

}  // namespace cli
