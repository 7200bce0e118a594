// Where the chosen services keep their things.
#pragma once
#include <filesystem>
#include <memory>

#include "services/android/NativeBridge.h"

namespace larkspur::fennel::api {

struct ServiceOptions {
    // Desktop saved games; empty: "cloud" beside the profile folder (two profiles side by side share it).
    std::filesystem::path cloudDir;
    // Desktop "remote-config.json"; empty: Application::PersistentDataPath() when a client is made.
    std::filesystem::path profileDir;
    // Desktop: where shared screenshots are kept; empty: the player's pictures folder.
    std::filesystem::path picturesDir;
    // Android only, and required there.
    std::shared_ptr<android::NativeBridge> nativeBridge;
};

}  // namespace larkspur::fennel::api
