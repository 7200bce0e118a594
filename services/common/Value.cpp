/*
 * Turns a dictionary value into text by branching on the type it holds; numbers go through
 * std::to_chars, so the locale has no influence on them.
 */
#include "services/common/Value.h"

#include <charconv>

namespace larkspur::fennel::common {
namespace {

template <class N>
std::string NumberText(N n) {
    // Ample room: a long double-precision text such as -1.7976931348623157e+308 takes 24
    // characters.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string ValueText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::uint8_t>)
                return NumberText(static_cast<unsigned>(v));
            else
                return NumberText(v);
        },
        value);
}

}  // namespace larkspur::fennel::common
