/*
 * Records the text of the last save or load message and answers questions about it. Awake
 * subscribes to both messages, and the other methods parse the stored text afresh at each call, so
 * they always speak of the latest answer. Error tells whether the service failed, HasData whether
 * a load brought a string, and SaveProblem whether that string is a whole save.
 */
#include "app/cli/profile/CloudAnswer.h"

#include <nlohmann/json.hpp>

#include "engine/core/MessageArg.h"
#include "game/SaveJson.h"

namespace cli {
namespace {

// Parses without exceptions: broken text gives a discarded value and a missing answer gives null.
// Neither is an object, so callers need only the is_object test.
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
    // An error that is not a string is given as its JSON text, so a number 5 comes back as "5".
    if (const auto it = json.find("error"); it != json.end())
        return it->is_string() ? it->get<std::string>() : it->dump();
    return std::nullopt;
}

std::optional<std::string> CloudAnswer::SaveProblem() const {
    const auto json = Parse(answer_);
    // The contains test must come first: reading an absent key of a const JSON value is undefined.
    const std::string data = json.is_object() && json.contains("data") && json["data"].is_string()
                                 ? json["data"].get<std::string>()
                                 : std::string();
    if (data.empty())
        return "it is empty";
    if (SaveJson::TooDeep(data))
        return "it nests deeper than " + std::to_string(SaveJson::kMaxDepth) + " levels";
    const std::optional<SaveJson::Json> save = SaveJson::Parse(data);
    if (!save)
        return "it is not JSON";
    if (!save->is_object())
        return "it is not a JSON object";
    // The save is JSON inside JSON: "player" is a string whose content has to parse to an object
    // of its own.
    const auto player = save->find("player");
    const std::optional<SaveJson::Json> profile =
        player != save->end() && player->is_string() ? SaveJson::Parse(player->get<std::string>()) : std::nullopt;
    if (!profile || !profile->is_object())
        return "it holds no readable \"player\"";
    return std::nullopt;
}

bool CloudAnswer::HasData() const {
    const auto json = Parse(answer_);
    return json.is_object() && json.contains("data") && json["data"].is_string();
}

}  // namespace cli
