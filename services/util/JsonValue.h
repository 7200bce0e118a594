// Services-layer values read from JSON: remote-configuration defaults and overrides.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "services/common/Value.h"

namespace larkspur::fennel::util {

// Integers as 64-bit, fractions as doubles, flags and texts as themselves; none for null, arrays,
// objects and integers beyond 64 bits.
std::optional<common::Value> ValueFromJson(const nlohmann::ordered_json& json);

}  // namespace larkspur::fennel::util
