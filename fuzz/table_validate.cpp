// libFuzzer target: any text in place of one table of the shipped data (the first byte picks which),
// then the tables load as the game loads them and validate checks them all.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/ToolData.h"
#include "app/cli/validate/TableSchema.h"
#include "app/cli/validate/ValidateData.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "tables/TableManager.h"

namespace {

namespace fs = std::filesystem;

struct Table {
    fs::path file;
    std::string text;  // as shipped, put back after every run
};
std::vector<Table>* tables = nullptr;

void Write(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path folder = fs::temp_directory_path() / ("deepfold-fuzz-tables-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(DEEPFOLD_SOURCE_DIR) / "data", folder, fs::copy_options::recursive);
    engine::Resources::SetDataFolder(folder);
    tables = new std::vector<Table>;
    for (const cli::TableSchema& schema : cli::TableSchemas()) {
        const auto file = engine::Resources::Find(schema.name);
        const auto text = engine::Resources::LoadText(schema.name);
        if (file && text)
            tables->push_back({*file, *text});
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || tables->empty())
        return 0;
    const Table& table = (*tables)[data[0] % tables->size()];
    Write(table.file, reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        engine::DebugLogCapture quiet;
        const cli::LoadedTables loaded = cli::LoadTables();
        cli::ValidateData(*loaded.tables, loaded.log);
    }
    Write(table.file, table.text.data(), table.text.size());
    return 0;
}
