/*
 * Builds the remote configuration in Initialize: the caller's defaults are copied, the members of
 * the override file are laid over the copy, and the result goes to values_, which answers the
 * getters. A later change to the file has no effect until Initialize runs again. Events take a
 * separate path, straight to the engine's analytics.
 */
#include "services/desktop/FirebaseToolBridge.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Analytics.h"
#include "services/util/AnalyticsParams.h"
#include "services/util/JsonValue.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::desktop {
namespace {

enum class Kind : int { Integer = 0, Number = 1, Flag = 2, Text = 3 };

// Integer is what remains once the other types are ruled out, so a type added to Value would count
// as Integer until it is tested for here.
Kind KindOf(const common::Value& v) {
    if (std::holds_alternative<bool>(v))
        return Kind::Flag;
    if (std::holds_alternative<std::string>(v))
        return Kind::Text;
    if (std::holds_alternative<float>(v) || std::holds_alternative<double>(v))
        return Kind::Number;
    return Kind::Integer;
}

}  // namespace

void FirebaseToolBridge::Initialize(const common::Dictionary* defaults) {
    common::Dictionary values = defaults ? *defaults : common::Dictionary{};
    ApplyOverrides(values);
    values_.Initialize(&values);
}

void FirebaseToolBridge::ApplyOverrides(common::Dictionary& values) const {
    const std::filesystem::path file = profileFolder_ / std::string(kOverrideFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;  // the usual case: nothing to override
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so it ends in the same warning as a top-level array.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!in.is_open() || !json.is_object()) {
        engine::Debug::LogWarning(
            TextFormat::Format("FirebaseToolBridge: {0} is not a readable JSON object, ignored", file.string()));
        return;
    }
    int applied = 0;
    for (const auto& [key, member] : json.items()) {
        std::optional<common::Value> value = util::ValueFromJson(member);
        const common::Value* def = values.Find(key);
        // A whole number may stand for a fractional default.
        if (value && def && KindOf(*def) == Kind::Number && KindOf(*value) == Kind::Integer)
            value = static_cast<double>(std::get<std::int64_t>(*value));
        // A key without a default is accepted with whatever kind it has. With one, the kinds must
        // agree: 3 for a default of 0.5 has become 3.0 by now and passes, while 0.5 for a default
        // of 3 is dropped.
        if (!value || (def && KindOf(*def) != KindOf(*value))) {
            engine::Debug::LogWarning(TextFormat::Format(
                "FirebaseToolBridge: {0}: \"{1}\" is not a flag, number or text of its default's kind, ignored", file.string(), key));
            continue;
        }
        values.Set(key, std::move(*value));
        ++applied;
    }
    engine::Debug::Log(TextFormat::Format("FirebaseToolBridge: {0} remote values from {1}", applied, file.string()));
}

void FirebaseToolBridge::LogEvent(const std::string& name, const common::Dictionary* param) {
    engine::Analytics::Report("firebase", name, util::ToAnalyticsParams(param));
}

}  // namespace larkspur::fennel::desktop
