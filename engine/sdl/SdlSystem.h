// SDL's video and event subsystems, SDL2_ttf and SDL2_image for as long as one of these lives. Made
// more than once in a process (tests, tools), the later ones share the first one's start-up.
#pragma once
#include <string>

namespace engine::sdl {

class SdlSystem {
public:
    // With audio, the audio subsystem too. A failure leaves ok() false and error() set.
    explicit SdlSystem(bool audio = false);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    bool audio_ = false;
    std::string error_;
};

}  // namespace engine::sdl
