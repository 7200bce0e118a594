/*
 * Picks the services' value kind from the JSON type, leaving what has no counterpart as none.
 */
#include "services/util/JsonValue.h"

#include <cstdint>
#include <limits>

namespace larkspur::fennel::util {

std::optional<common::Value> ValueFromJson(const nlohmann::ordered_json& json) {
    // Must come before the signed test, which is true for unsigned numbers too.
    // 9223372036854775808, one above the signed maximum, gives none instead of wrapping to a
    // negative.
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return common::Value(static_cast<std::int64_t>(u));
    }
    if (json.is_number_integer())
        return common::Value(json.get<std::int64_t>());
    if (json.is_number_float())
        return common::Value(json.get<double>());
    if (json.is_boolean())
        return common::Value(json.get<bool>());
    if (json.is_string())
        return common::Value(json.get<std::string>());
    return std::nullopt;
}

}  // namespace larkspur::fennel::util
