// Every sprite the game names, by name, in the current engine. A sprite's address never changes
// while its engine runs, so components and templates hold plain pointers to them.
//
// The sizes read from an asset pack can be shared read-only by several engines (EngineDef::sprites):
// those sprites are found there, the rest are the engine's own.
#pragma once
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // The sprite of that name; an unknown name is registered with the default size on first use.
    // Null only for an empty name.
    static const Sprite* Get(std::string_view name);
    // Sets the sprite of sprite.name (the same address when it was known); false for an empty name
    // and for a sprite of the shared sizes, which no engine changes.
    static bool Register(Sprite sprite);
};

}  // namespace engine
