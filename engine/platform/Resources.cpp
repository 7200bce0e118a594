/*
 * Finds text files by name, without their extension, under the current engine's data folder and
 * reads them whole. A single lookup checks the name, tries the known extensions in each candidate
 * folder and only then lists those folders. Bulk loading and naming share one sorted folder
 * listing, so both follow the same order. Bad names and missing files give empty results.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& Folder() { return Engine::Required("Resources").def().dataFolder; }

// Resource names come from code and tables; keep them inside the data folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    const fs::path p{std::string(name)};
    // Any such part refuses the whole name, so "a/../b" fails although it would stay inside.
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".." || part == "."; });
}

// The extensions the game ships are tried first; listing a folder is the slow path.
std::optional<fs::path> FindByExtension(const fs::path& dir, const std::string& stem) {
    std::error_code ec;
    for (const char* ext : {".csv", ".tsv", ".json", ".txt"}) {
        // The extension is appended, not replaced, so the name "map.v2" looks for "map.v2.csv".
        fs::path p = dir / (stem + ext);
        if (fs::is_regular_file(p, ec))
            return p;
    }
    return std::nullopt;
}

std::optional<fs::path> FindByListing(const fs::path& dir, const std::string& stem) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return std::nullopt;
    std::vector<fs::path> hits;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // stem() drops only the last extension: "LevelTbl.xml" and a bare "LevelTbl" both match
        // "LevelTbl".
        if (entry.is_regular_file(ec) && entry.path().stem() == stem)
            hits.push_back(entry.path());
    }
    if (hits.empty())
        return std::nullopt;
    std::sort(hits.begin(), hits.end());  // the same file every time when several share a name
    return hits.front();
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The regular files directly in DATA/FOLDER, in name order.
std::vector<fs::path> FilesIn(std::string_view folder) {
    std::vector<fs::path> files;
    // An empty folder name is allowed here and means the data folder itself.
    if (!folder.empty() && !IsSafeName(folder))
        return files;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(Folder() / std::string(folder), ec)) {
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void Resources::SetDataFolder(fs::path folder) { Folder() = std::move(folder); }
const fs::path& Resources::DataFolder() { return Folder(); }

std::optional<fs::path> Resources::Find(std::string_view name) {
    if (!IsSafeName(name))
        return std::nullopt;
    const fs::path rel{std::string(name)};
    const std::string stem = rel.filename().string();
    std::vector<fs::path> dirs{Folder() / rel.parent_path()};
    if (!rel.has_parent_path())
        dirs.push_back(Folder() / "tables");
    for (const auto& dir : dirs) {
        if (auto hit = FindByExtension(dir, stem))
            return hit;
    }
    for (const auto& dir : dirs) {
        if (auto hit = FindByListing(dir, stem))
            return hit;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (auto path = Find(name))
        return ReadFile(*path);
    return std::nullopt;
}

std::vector<Resources::TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> out;
    for (const auto& f : FilesIn(folder)) {
        // A file that cannot be opened is left out, so this list can be shorter than that of
        // TextNames.
        if (auto text = ReadFile(f))
            out.push_back({f.stem().string(), std::move(*text)});
    }
    return out;
}

std::vector<std::string> Resources::TextNames(std::string_view folder) {
    std::vector<std::string> names;
    // Files that differ only in extension give the same name twice.
    for (const auto& f : FilesIn(folder))
        names.push_back(f.stem().string());
    return names;
}

}  // namespace engine
