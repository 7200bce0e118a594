// The preference store of the profile a `profile` sub-command works on, in use for that command only.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/cli/Command.h"

namespace cli {

class ProfileStore {
public:
    explicit ProfileStore(std::string tool) : tool_(std::move(tool)) {}
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Opens "--profile DIR" (default: the player's own folder, Application::PersistentDataPath())
    // and puts it in use for PlayerPrefs. kExitOk, or after one line on `err`: kExitUsage when the
    // folder does not exist, kExitProblems when its store cannot be opened.
    int Open(const Args& args, std::ostream& err);
    // Also points the resources at "--data DIR" and makes the secure store read its settings anew.
    // kExitOk; kExitUsage when the folder does not exist; kExitProblems when the secure store is off.
    int OpenSecure(const Args& args, std::ostream& err);

    const std::filesystem::path& Folder() const { return folder_; }
    // Saves the changes; false after one line on `err`.
    bool Save(std::ostream& err);

private:
    std::string tool_;
    std::filesystem::path folder_;
    bool inUse_ = false;
    bool dataChanged_ = false;
    std::filesystem::path previousData_;
};

}  // namespace cli
