// Where the game's pictures, sounds and font list live: <root>/sprites/<name>.svg,
// <root>/sounds/<name>.ogg|.wav and <root>/fonts.txt.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

struct AssetPack {
    std::filesystem::path root;

    std::filesystem::path sprites() const { return root / "sprites"; }
    std::filesystem::path sounds() const { return root / "sounds"; }
    std::filesystem::path fonts() const { return root / "fonts.txt"; }

    // The pack given on the command line when there is one, else the "assets" folder beside the
    // data folder when it exists, else the built-in one.
    static AssetPack Locate(const std::filesystem::path& given, const std::filesystem::path& dataDir,
                            const std::filesystem::path& builtIn);
    // The font family names of fonts.txt in fall-back order (blank lines and "#" lines left out);
    // empty, with one error line, when the file cannot be read.
    std::vector<std::string> FontFamilies() const;
};

}  // namespace engine::sdl
