// A folder that stands in for the platform's saved-games service: one file per saved game.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur::fennel::desktop {

class CloudFolder {
public:
    struct Result {
        bool ok = false;
        std::int64_t timestamp = 0;       // the file's last write, ms since 1970 UTC; 0 when there is none
        std::optional<std::string> data;  // what a read found
        std::string error;                // why it failed, when !ok
    };

    explicit CloudFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // "cloud" beside the profile folder, so that profiles side by side share one cloud.
    static std::filesystem::path DefaultFor(const std::filesystem::path& profileFolder);
    // A plain file name: not empty, not "." and free of "/", "\", ".." and NUL, so it stays inside.
    static bool IsAcceptableName(std::string_view filename);

    // Replaces the file as one step: a reader sees the old text or the new one, never a part.
    Result Write(std::string_view filename, std::string_view data) const;
    // A missing file is not ok, with the error "not found" and no data. A symbolic link is not
    // followed (it could point anywhere on the machine), and a file past kMaxReadBytes is refused.
    Result Read(std::string_view filename) const;
    static constexpr std::int64_t kMaxReadBytes = 8 << 20;

    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace larkspur::fennel::desktop
