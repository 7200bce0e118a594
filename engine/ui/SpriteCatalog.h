// Learns the sprites' real sizes from the asset pack's pictures, without drawing anything: each
// <name>.svg in a folder gives the sprite <name> its root element's width, height and optional
// data-border="left bottom right top" (pixels).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

class SpriteCatalog {
public:
    // Every readable *.svg of the folder, by name. A file that cannot be read or has no usable size
    // gives one error line and is skipped. Engines can share the result (EngineDef::sprites).
    static SpriteSizes ReadFolder(const std::filesystem::path& spritesDir);
    // Reads the folder into the current engine's own SpriteLibrary; returns how many it registered.
    static int LoadFolder(const std::filesystem::path& spritesDir);
    // The sprite described by one SVG text (its name left empty); nothing with why set when the root
    // element has no usable size. rootEnd, when given, gets the offset of the "/>" or ">" that ends
    // the root element's start tag, and viewBox that tag's viewBox (empty when it has none).
    static std::optional<Sprite> Parse(std::string_view svg, std::string& why, std::size_t* rootEnd = nullptr,
                                       std::string* viewBox = nullptr);
};

}  // namespace engine
