// Sprites by name, as read from an asset pack: immutable once read, so engines on several threads
// can share one (EngineDef::sprites).
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

// A class rather than an alias, so that the core can name it without seeing it.
struct SpriteSizes : std::map<std::string, Sprite, std::less<>> {
    using map::map;
};

}  // namespace engine
