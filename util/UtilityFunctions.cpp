#include "util/UtilityFunctions.h"

#include "util/TextFormat.h"

std::string UtilityFunctions::ConvIntToCommaFormatNumber(std::int64_t value) {
    return value == 0 ? std::string("0") : TextFormat::Format("{0:#,#}", value);
}

int UtilityFunctions::GetLogTwo(std::int64_t value) {
    int halvings = 0;
    for (; value > 1; value /= 2) ++halvings;
    return halvings;
}
