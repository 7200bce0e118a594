#include "engine/platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& Folder() {
    static fs::path folder = "data";
    return folder;
}

// Resource names come from code and tables; keep them inside the data folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    const fs::path p{std::string(name)};
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".." || part == "."; });
}

std::optional<fs::path> FindIn(const fs::path& dir, const std::string& stem) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return std::nullopt;
    std::vector<fs::path> hits;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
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

}  // namespace

void Resources::SetDataFolder(fs::path folder) { Folder() = std::move(folder); }
const fs::path& Resources::DataFolder() { return Folder(); }

std::optional<fs::path> Resources::Find(std::string_view name) {
    if (!IsSafeName(name))
        return std::nullopt;
    const fs::path rel{std::string(name)};
    const fs::path dir = Folder() / rel.parent_path();
    const std::string stem = rel.filename().string();
    if (auto hit = FindIn(dir, stem))
        return hit;
    if (!rel.has_parent_path())
        return FindIn(Folder() / "tables", stem);
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (auto path = Find(name))
        return ReadFile(*path);
    return std::nullopt;
}

std::vector<Resources::TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> out;
    if (!folder.empty() && !IsSafeName(folder))
        return out;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folder() / std::string(folder), ec)) {
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (auto text = ReadFile(f))
            out.push_back({f.stem().string(), std::move(*text)});
    }
    return out;
}

}  // namespace engine
