/*
 * Settles which data folder a tool run works on, and loads the tables from the current engine's
 * folder together with the lines logged on the way.
 */
#include "app/cli/ToolData.h"

#include <filesystem>
#include <ostream>

#include "engine/core/Debug.h"
#include "game/GameManager.h"
#include "tables/TableManager.h"
#include "util/LogWrapper.h"

namespace cli {

std::optional<std::filesystem::path> DataFolderOption(const Args& args, std::ostream& err) {
    std::filesystem::path folder = DEEPFOLD_DEFAULT_DATA;
    if (auto given = args.Option("--data"))
        folder = *given;
    // With an error code passed, is_directory answers false instead of throwing when the path
    // cannot be examined, so that case ends in the same message.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "deepfold-cli: data folder '" << folder.string() << "' does not exist\n";
        return std::nullopt;
    }
    return folder;
}

LoadedTables LoadTables() {
    LoadedTables out;
    out.tables = std::make_unique<TableManager>();
    engine::DebugLogCapture capture;
    // The capture and this routing must both be in place before LoadingTables, or lines it logs
    // would be missing from the result.
    LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog);
    out.tables->LoadingTables();
    for (const auto& line : capture.Lines())
        out.log.push_back(line.text);
    return out;
}

}  // namespace cli
