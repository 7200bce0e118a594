// The player's own folders moved into a test's folder while it lives: $XDG_DATA_HOME points there,
// so "the player's own profile" is <folder>/deepfold/profile, made empty.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

class PlayerHome {
public:
    explicit PlayerHome(const std::filesystem::path& folder) : profile_(folder / "deepfold" / "profile") {
        if (const char* was = std::getenv("XDG_DATA_HOME"))
            previous_ = was;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        std::filesystem::create_directories(profile_);
    }
    ~PlayerHome() {
        if (previous_)
            ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    PlayerHome(const PlayerHome&) = delete;
    PlayerHome& operator=(const PlayerHome&) = delete;

    const std::filesystem::path& Profile() const { return profile_; }

private:
    std::filesystem::path profile_;
    std::optional<std::string> previous_;
};

}  // namespace testsupport
