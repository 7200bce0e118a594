#include "app/cli/validate/ValidateData.h"

#include "app/cli/validate/CellChecks.h"
#include "app/cli/validate/ContentChecks.h"
#include "app/cli/validate/LogProbe.h"
#include "app/cli/validate/TableFile.h"
#include "app/cli/validate/TableSchema.h"

namespace cli {
namespace {

// The game's complaints while loading: the logger's error and warning lines, and the table
// manager's line for a loader that failed. The logger's time stamp is dropped.
std::vector<std::string> LoadComplaints(const std::vector<std::string>& loadLog) {
    std::vector<std::string> out;
    for (const auto& line : loadLog) {
        std::string_view text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        for (std::string_view tag : {"[Err!] ", "[Warn] "}) {
            if (const auto at = text.find(tag); at != std::string_view::npos) {
                out.emplace_back(text.substr(at + tag.size()));
                break;
            }
        }
        if (text.starts_with("LoadFromCsvReader("))
            out.emplace_back(text);
    }
    return out;
}

}  // namespace

ProblemList ValidateData(const TableManager& tables, const std::vector<std::string>& loadLog) {
    ProblemList problems;
    LogProbe probe;  // conversions run again here; their complaints are counted, not printed
    std::vector<TableFile> files;
    const auto& schemas = TableSchemas();
    files.reserve(schemas.size());
    for (std::size_t i = 0; i < schemas.size(); ++i)
        files.emplace_back(schemas[i], static_cast<int>(i));

    CellChecks cells(tables, probe, problems);
    ContentChecks content(tables, files, problems);
    for (const auto& file : files) {
        cells.Check(file);
        content.Check(file);
    }
    // Whatever the game still complains about is a problem too, even when no check above named it.
    if (problems.Empty()) {
        for (const auto& complaint : LoadComplaints(loadLog))
            problems.AddGeneral("loading: " + complaint);
    }
    return problems;
}

}  // namespace cli
