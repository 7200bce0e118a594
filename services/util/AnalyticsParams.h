// Event parameters in the engine analytics' own kinds of value.
#pragma once
#include "engine/platform/Analytics.h"
#include "services/common/Dictionary.h"

namespace larkspur::fennel::util {

// Integers (a byte too) as 64-bit, floats as doubles, flags and texts unchanged; none gives none.
engine::Analytics::Params ToAnalyticsParams(const common::Dictionary* param);

}  // namespace larkspur::fennel::util
