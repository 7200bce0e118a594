// The preference store of the profile a `profile` sub-command works on: an engine of its own made
// over that store, current while the command runs.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/Command.h"
#include "engine/core/Engine.h"

namespace cli {

class ProfileStore {
public:
    explicit ProfileStore(std::string tool);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Opens "--profile DIR" (default: the player's own folder, Application::PersistentDataPath())
    // and makes the engine over it, for PlayerPrefs. kExitOk, or after one line on `err`: kExitUsage when the
    // folder does not exist, kExitProblems when its store cannot be opened.
    int Open(const Args& args, std::ostream& err);
    // Also points the resources at "--data DIR", where the secure store reads its settings.
    // kExitOk; kExitUsage when the folder does not exist; kExitProblems when the secure store is off.
    int OpenSecure(const Args& args, std::ostream& err);

    const std::filesystem::path& Folder() const { return folder_; }
    // Saves the changes; false after one line on `err`.
    bool Save(std::ostream& err);

private:
    int Open(const Args& args, std::ostream& err, std::optional<std::filesystem::path> data);

    std::string tool_;
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;  // once opened
};

}  // namespace cli
