/*
 * Chooses the asset root and reads the font list beneath it. A given path and the built-in one are
 * taken unchecked, so a wrong path shows up when a file is read.
 */
#include "engine/sdl/AssetPack.h"

#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine::sdl {

AssetPack AssetPack::Locate(const std::filesystem::path& given, const std::filesystem::path& dataDir,
                            const std::filesystem::path& builtIn) {
    if (!given.empty())
        return {given};
    if (!dataDir.empty()) {
        // "data/" and "data" name the same folder.
        std::filesystem::path data = dataDir;
        // "game/data/" has an empty last component, and its parent is "game/data". Without this
        // step the folder looked for would be "game/data/assets" instead of "game/assets".
        if (!data.has_filename())
            data = data.parent_path();
        const std::filesystem::path beside = data.parent_path() / "assets";
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec))
            return {beside};
    }
    return {builtIn};
}

std::vector<std::string> AssetPack::FontFamilies() const {
    std::ifstream in(fonts());
    if (!in) {
        Debug::LogError("Fonts: cannot read '" + fonts().string() + "'");
        return {};
    }
    std::vector<std::string> families;
    for (std::string line; std::getline(in, line);) {
        // Trimming '\r' lets a file with CRLF line ends give the same names.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const auto last = line.find_last_not_of(" \t\r");
        families.push_back(line.substr(first, last - first + 1));
    }
    return families;
}

}  // namespace engine::sdl
