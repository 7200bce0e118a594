// Where one engine's sounds go: the silent NullAudioBackend until the window installs its device. An
// engine service (Engine::Service<AudioOutput>()), so that the engine's core needs no word of sound.
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioOutput {
public:
    AudioOutput();

    // The running engine's, made on first use; null when no engine runs. Inline: sources ask for it
    // whenever they play or are asked whether they play.
    static AudioOutput* Current() {
        Engine* e = Engine::Current();
        return e ? &e->Service<AudioOutput>() : nullptr;
    }

    AudioBackend& backend() { return *backend_; }
    // Null puts the silent one back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    std::unique_ptr<AudioBackend> backend_;  // never null
};

}  // namespace engine
