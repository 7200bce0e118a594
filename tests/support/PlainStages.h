// Test levels over the shipped tables: the shipped tutorials and hand-placed start cells belong to
// the shipped stages, so a test that plays its own level at a stage number, or a recorded run of a
// stage from before it had them, drops them.
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace testsupport {

// Rewrites the tutorial and start-cell tables of a data folder's tables without the rows of those
// stages (comments and the header stay).
inline void DropStageContent(const std::filesystem::path& tables, const std::set<int>& stages) {
    for (const char* name : {"StageTutorialTbl.csv", "StageInitCellTbl.csv"}) {
        std::ifstream in(tables / name);
        std::stringstream kept;
        std::string line;
        while (std::getline(in, line)) {
            const std::string first = line.substr(0, line.find(','));
            const bool number = !first.empty() && first.find_first_not_of("0123456789") == std::string::npos;
            if (!number || !stages.contains(std::stoi(first)))
                kept << line << '\n';
        }
        in.close();
        std::ofstream(tables / name, std::ios::binary | std::ios::trunc) << kept.str();
    }
}

}  // namespace testsupport
