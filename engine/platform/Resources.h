// The game's text resources, found by name under the data folder whatever their extension.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    struct TextAsset {
        std::string name;  // the resource's name without folder or extension
        std::string text;
    };

    // The folder that the current engine reads resources from (EngineDef::dataFolder: the game's
    // `data/` unless `--data` says otherwise).
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& DataFolder();

    // "LevelTbl" finds DATA/LevelTbl.* or DATA/tables/LevelTbl.*; "Localization/English" finds
    // DATA/Localization/English.*. None when no such file exists or the name leaves the folder.
    static std::optional<std::string> LoadText(std::string_view name);
    // Every text resource directly in DATA/FOLDER, in name order.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);
    // Their names alone, in the same order, without reading a file.
    static std::vector<std::string> TextNames(std::string_view folder);

    // The file LoadText would read, if any.
    static std::optional<std::filesystem::path> Find(std::string_view name);
};

}  // namespace engine
