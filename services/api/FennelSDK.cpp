/*
 * Starts the platform services one after another and prepares the remote-configuration defaults
 * for the first of them. The overload that takes an asset does the parsing alone, then hands its
 * result to the other overload, which does all the starting. Bad defaults cost log lines but do
 * not stop the start.
 */
#include "services/api/FennelSDK.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "services/api/FacebookTool.h"
#include "services/api/FirebaseTool.h"
#include "services/api/GameCenter.h"
#include "services/api/PromotionTool.h"
#include "services/util/JsonValue.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::api {

void FennelSDK::Initialize(bool useSave, std::optional<common::Dictionary> remoteConfigDefaults) {
    // The pointer leads into this function's own parameter, so it is valid until Initialize
    // returns and no longer.
    FirebaseTool::Initialize(remoteConfigDefaults ? &*remoteConfigDefaults : nullptr);
    FacebookTool::Initialize();
    GameCenter::Initialize(useSave);
    // A scene component: it needs a running engine.
    if (engine::Engine::Current())
        if (PromotionTool* promotion = PromotionTool::Instance())
            promotion->Initialize();
}

void FennelSDK::Initialize(bool useSave, const engine::Resources::TextAsset* remoteConfigDefaultsJson) {
    std::optional<common::Dictionary> defaults;
    if (remoteConfigDefaultsJson) {
        const auto json = nlohmann::ordered_json::parse(remoteConfigDefaultsJson->text, nullptr, false);
        if (json.is_object()) {
            // Made before the loop, so an empty object {} gives an empty dictionary and a non-null
            // pointer, unlike a missing asset.
            defaults.emplace();
            for (const auto& [key, member] : json.items()) {
                // One unusable member does not spoil the rest: {"a": 1, "b": [2]} keeps a and
                // warns about b.
                if (std::optional<common::Value> value = util::ValueFromJson(member))
                    defaults->Set(key, std::move(*value));
                else
                    engine::Debug::LogWarning(TextFormat::Format(
                        "FennelSDK: default \"{0}\" of {1} is not a flag, number or text, left out", key,
                        remoteConfigDefaultsJson->name));
            }
        } else {
            engine::Debug::LogWarning(
                TextFormat::Format("FennelSDK: {0} is not a JSON object, no defaults", remoteConfigDefaultsJson->name));
        }
    }
    Initialize(useSave, std::move(defaults));
}

}  // namespace larkspur::fennel::api
