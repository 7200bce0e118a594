#include "util/UtilityFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

std::string UtilityFunctions::ConvIntToCommaFormatNumber(std::int64_t value) {
    // By hand rather than through "{0:#,#}": the score shows it on every step of its count. The
    // magnitude is unsigned, so that the most negative value has one.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char text[32];
    char* const end = text + sizeof text;
    char* at = end;
    for (int digits = 0; digits == 0 || magnitude > 0; ++digits, magnitude /= 10) {
        if (digits > 0 && digits % 3 == 0)
            *--at = ',';
        *--at = static_cast<char>('0' + magnitude % 10);
    }
    if (negative)
        *--at = '-';
    return std::string(at, end);
}

int UtilityFunctions::GetLogTwo(std::int64_t value) {
    int halvings = 0;
    for (; value > 1; value /= 2) ++halvings;
    return halvings;
}

int UtilityFunctions::AddClamped(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
