// Every sprite the game names, by name. A sprite's address never changes while the program runs, so
// components and templates hold plain pointers to them.
#pragma once
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // The sprite of that name; an unknown name is registered with the default size on first use.
    // Null only for an empty name.
    static const Sprite* Get(std::string_view name);
    // Sets the sprite of sprite.name (the same address when it was known); false for an empty name.
    static bool Register(Sprite sprite);
    // Forgets every registered size: known sprites go back to the default size (their addresses stay).
    static void Clear();
};

}  // namespace engine
