#include "util/UtilityFunctions.h"

#include <algorithm>
#include <limits>

#include "util/TextFormat.h"

std::string UtilityFunctions::ConvIntToCommaFormatNumber(std::int64_t value) {
    return value == 0 ? std::string("0") : TextFormat::Format("{0:#,#}", value);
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
