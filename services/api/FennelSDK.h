// Starts every platform service at once, in the order they depend on each other.
#pragma once
#include <optional>

#include "engine/platform/Resources.h"
#include "services/common/Dictionary.h"

namespace larkspur::fennel::api {

class FennelSDK {
public:
    // FirebaseTool with the remote-configuration defaults (none: no defaults), then FacebookTool,
    // then GameCenter with useSave, then PromotionTool.
    static void Initialize(bool useSave, std::optional<common::Dictionary> remoteConfigDefaults);
    // The same with the defaults read from a JSON object text; no asset, or a text that is not a
    // JSON object (one line), gives no defaults. Members that are not flags, numbers or texts are
    // left out with one line each.
    static void Initialize(bool useSave, const engine::Resources::TextAsset* remoteConfigDefaultsJson);
};

}  // namespace larkspur::fennel::api
