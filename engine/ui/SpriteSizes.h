// Sprites by name, as read from an asset pack: immutable once read, so engines on several threads
// can share one.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

using SpriteSizes = std::map<std::string, Sprite, std::less<>>;

}  // namespace engine
