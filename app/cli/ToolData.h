// The data folder of a tool run and the tables loaded from it, as the game loads them.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/Command.h"

class TableManager;

namespace cli {

// The data folder "--data DIR" names (default: the shipped data). None, after one line on `err`,
// when the folder does not exist; the command then exits with kExitUsage.
std::optional<std::filesystem::path> DataFolderOption(const Args& args, std::ostream& err);

struct LoadedTables {
    std::unique_ptr<TableManager> tables;
    std::vector<std::string> log;  // every line the loading wrote, in order, as written
};

// Loads the fourteen tables from the current engine's data folder, with the logger's lines routed to
// the debug log, as the game does.
LoadedTables LoadTables();

}  // namespace cli
