#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/sdl/AssetPack.h"

namespace engine::sdl {

struct SdlAudioBackend::Hook {
    SdlAudioBackend* backend = nullptr;
    Engine* engine = nullptr;  // the engine whose frames it runs in
};

namespace {

constexpr std::uint64_t kChannelBits = 0xffffffffu;

AudioBackend::Voice VoiceOf(int channel, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint32_t>(channel + 1);
}

// ALSA writes every card it probes and cannot open straight to stderr, several lines before SDL
// answers; the game says in one line of its own when there is no sound.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The calls made of SDL_mixer, found in it once per process: it and the codecs behind it are
// loaded when sound starts, not before the game's first frame. Null members when it cannot be.
struct Mixer {
    int (*Init)(int) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    std::string error;  // why it is not loaded

    bool ok() const { return error.empty(); }
};

const Mixer& Mix() {
    static const Mixer mixer = [] {
        Mixer m;
        SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        lib.Find(m.Init, "Mix_Init");
        lib.Find(m.Quit, "Mix_Quit");
        lib.Find(m.OpenAudio, "Mix_OpenAudio");
        lib.Find(m.CloseAudio, "Mix_CloseAudio");
        lib.Find(m.AllocateChannels, "Mix_AllocateChannels");
        lib.Find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        lib.Find(m.FreeChunk, "Mix_FreeChunk");
        lib.Find(m.PlayChannel, "Mix_PlayChannel");
        lib.Find(m.HaltChannel, "Mix_HaltChannel");
        lib.Find(m.Playing, "Mix_Playing");
        lib.Find(m.Volume, "Mix_Volume");
        if (!lib.ok())
            m.error = "SDL_mixer " + lib.error();
        // SDL opens ALSA itself when it is the driver; its complaints are quieted where it is.
        SharedLibrary alsa({"libasound.so.2"});
        int (*setHandler)(void (*)(const char*, int, const char*, int, const char*, ...)) = nullptr;
        alsa.Find(setHandler, "snd_lib_error_set_handler");
        if (setHandler)
            setHandler(QuietAlsa);
        return m;
    }();
    return mixer;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AssetPack& assets, std::string& err) {
    return OpenFolder(assets.sounds(), err);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenFolder(const std::filesystem::path& sounds, std::string& err) {
    const Mixer& mix = Mix();
    if (!mix.ok()) {
        err = "no audio: " + mix.error;
        return nullptr;
    }
    // SDL counts the starts of a part: the backend holds its own share of the audio part.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // Without Ogg support the .wav files still play.
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        err = std::string("no audio device: ") + SDL_GetError();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix().AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(sounds));
}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path sounds)
    : sounds_(std::move(sounds)), channels_(kChannels), hook_(std::make_shared<Hook>()) {
    hook_->backend = this;
    HookIntoEngine();
}

SdlAudioBackend::~SdlAudioBackend() {
    hook_.reset();  // the frame hook, if its engine still runs, does nothing from now on
    Mix().HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk)
            Mix().FreeChunk(chunk);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::HookIntoEngine() {
    Engine* engine = Engine::Current();
    if (!engine || hook_->engine == engine)
        return;
    hook_->engine = engine;
    // After routines and scene changes, which are where fades and mute buttons move the mixer.
    engine->AddFrameHook(FramePhase::EndOfFrame, [weak = std::weak_ptr<Hook>(hook_)] {
        if (const std::shared_ptr<Hook> h = weak.lock())
            h->backend->ApplyMixer();
    });
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    bool found = false;
    for (const char* ext : {".ogg", ".wav"}) {
        const std::filesystem::path file = sounds_ / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        found = true;
        // Closed here: SDL_mixer 2.6 leaves the file open when it does not know the format.
        if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
            chunk = Mix().LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (chunk)
            break;
        // Told even when the next kind of file plays: the broken one wants mending.
        Debug::LogWarning("Sound \"" + name + "\": " + file.filename().string() + " does not load (" +
                          SDL_GetError() + ")");
    }
    if (!found)
        Debug::LogWarning("Sound \"" + name + "\" plays nothing: no " + name + ".ogg or .wav in " + sounds_.string());
    chunks_.emplace(name, chunk);
    return chunk;
}

int SdlAudioBackend::ChannelOf(Voice voice) const {
    const auto channel = static_cast<int>(voice & kChannelBits) - 1;
    const auto generation = static_cast<std::uint32_t>(voice >> 32);
    if (channel < 0 || channel >= static_cast<int>(channels_.size()) || channels_[channel].generation != generation)
        return -1;
    return Mix().Playing(channel) ? channel : -1;
}

void SdlAudioBackend::Apply(int channel) {
    const Channel& c = channels_[channel];
    const float gain = std::clamp(c.volume * AudioMixer::GroupGain(c.group), 0.0f, 1.0f);
    const auto level = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
    if (Mix().Volume(channel, -1) != level)
        Mix().Volume(channel, level);
}

AudioBackend::Voice SdlAudioBackend::Play(const PlayRequest& request) {
    if (!request.clip)
        return 0;
    HookIntoEngine();
    Mix_Chunk* chunk = Chunk(request.clip->name);
    if (!chunk)
        return 0;
    // Only this backend starts channels, so a channel found idle stays idle until it does.
    int channel = -1;
    for (int i = 0; i < static_cast<int>(channels_.size()) && channel < 0; ++i)
        if (!Mix().Playing(i))
            channel = i;
    if (channel < 0) {
        Debug::LogWarning("Sound \"" + request.clip->name + "\" dropped: all " + std::to_string(channels_.size()) +
                          " channels are playing");
        return 0;
    }
    Channel& c = channels_[channel];
    ++c.generation;
    c.volume = request.volume;
    c.group = request.group;
    Apply(channel);
    if (Mix().PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Debug::LogWarning("Sound \"" + request.clip->name + "\" did not start: " + SDL_GetError());
        return 0;
    }
    return VoiceOf(channel, c.generation);
}

void SdlAudioBackend::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix().HaltChannel(channel);
}

bool SdlAudioBackend::IsPlaying(Voice voice) const { return ChannelOf(voice) >= 0; }

void SdlAudioBackend::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        channels_[channel].volume = volume;
        Apply(channel);
    }
}

float SdlAudioBackend::AppliedVolume(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 ? static_cast<float>(Mix().Volume(channel, -1)) / MIX_MAX_VOLUME : 0;
}

void SdlAudioBackend::ApplyMixer() {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].generation && Mix().Playing(i))
            Apply(i);
}

}  // namespace engine::sdl
