// Where sounds go: the audio device, or the null backend of tests and tools. Installed on the engine's
// AudioOutput; audio sources talk to it through voices.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class AudioSource;
struct AudioClip;

class AudioBackend {
public:
    // One sound being played; 0 is no voice.
    using Voice = std::uint64_t;

    struct PlayRequest {
        const AudioClip* clip = nullptr;  // never null when the backend is asked
        float volume = 1;                 // the source's volume times the shot's scale
        bool loop = false;
        bool oneShot = false;
        std::string group;                // the mixer group ("Effect", "Music")
        const AudioSource* source = nullptr;
    };

    virtual ~AudioBackend() = default;
    virtual Voice Play(const PlayRequest& request) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice, float) {}
};

}  // namespace engine
