// Sound on the audio device through SDL_mixer. Clips are loaded on first use by name from the
// sounds folder (<name>.ogg, else <name>.wav); a name without a file logs one line and plays
// nothing. Each voice has a channel of its own; its loudness is the request's volume times its
// mixer group's gain, kept up to date every frame while the engine's mixer changes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::sdl {

struct AssetPack;

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null (and err set) when no audio device opens; the caller keeps the null backend then.
    static std::unique_ptr<SdlAudioBackend> Open(const AssetPack& assets, std::string& err);
    // The same with the sounds folder itself.
    static std::unique_ptr<SdlAudioBackend> OpenFolder(const std::filesystem::path& sounds, std::string& err);

    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    Voice Play(const PlayRequest& request) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

    // The loudness the device plays a voice at now (0 … 1); 0 when it is not playing.
    float AppliedVolume(Voice voice) const;
    // Sets every playing voice's loudness from its volume and the mixer; runs once per frame.
    void ApplyMixer();

private:
    struct Channel {
        std::uint32_t generation = 0;  // a voice names the channel and the play it was
        float volume = 1;              // the request's
        std::string group;
    };
    struct Hook;

    explicit SdlAudioBackend(std::filesystem::path sounds);
    Mix_Chunk* Chunk(const std::string& name);
    // The channel the voice still plays on, or -1.
    int ChannelOf(Voice voice) const;
    void Apply(int channel);
    void HookIntoEngine();

    std::filesystem::path sounds_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: no file, or it did not load (told once)
    std::vector<Channel> channels_;
    std::shared_ptr<Hook> hook_;              // the frame hook reaches the backend through it
};

}  // namespace engine::sdl
