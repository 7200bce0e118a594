// One value of a services-layer dictionary (event parameters, remote-configuration defaults).
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace larkspur::fennel::common {

// A byte (a star count of 0 to 3) is a kind of its own: the platform bridges pass it as text.
using Value = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string, std::uint8_t>;

// The value as text: numbers in their shortest exact form, flags as "true"/"false", texts unchanged.
std::string ValueText(const Value& value);

}  // namespace larkspur::fennel::common
