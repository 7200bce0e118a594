/*
 * Turns a services dictionary into the engine's list of analytics parameters, narrowing the value
 * types to bool, string, double and 64-bit integer. A null dictionary gives an empty list.
 */
#include "services/util/AnalyticsParams.h"

namespace larkspur::fennel::util {

engine::Analytics::Params ToAnalyticsParams(const common::Dictionary* param) {
    engine::Analytics::Params params;
    if (!param)
        return params;
    for (const auto& [key, value] : *param) {
        engine::Analytics::Value v = std::visit(
            [](const auto& x) -> engine::Analytics::Value {
                using X = std::decay_t<decltype(x)>;
                // Bool has to be picked out here: in the last branch it would become an integer,
                // true turning into 1.
                if constexpr (std::is_same_v<X, bool> || std::is_same_v<X, std::string>)
                    return x;
                else if constexpr (std::is_floating_point_v<X>)
                    return double{x};
                else
                    return std::int64_t{x};
            },
            value);
        params.emplace_back(key, std::move(v));
    }
    return params;
}

}  // namespace larkspur::fennel::util
