#include "engine/core/EngineDef.h"

#include "engine/platform/PrefsStore.h"

namespace engine {

// Out of line: the store's type is complete only here.
EngineDef::EngineDef() = default;
EngineDef::~EngineDef() = default;
EngineDef::EngineDef(EngineDef&&) noexcept = default;
EngineDef& EngineDef::operator=(EngineDef&&) noexcept = default;

}  // namespace engine
