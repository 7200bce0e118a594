// Sound on SDL_mixer over SDL's dummy audio driver, which plays in real time without a sound card.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlSystem.h"
#include "tests/support/TempFolder.h"

using engine::AudioBackend;
using engine::sdl::SdlAudioBackend;

namespace {

// Generates small WAV files in a temporary asset folder, opens the audio backend on that folder
// and plays clips through it in real time. Each fixture test gets its own folder, engine and
// backend; SDL itself is shared by the suite. The engine owns the backend, and the tests keep a
// plain pointer to it so that they can start voices directly and ask about each by its number.
// Frames are stepped only where a mixer change has to reach voices that already play; the sound
// itself runs on without them.
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 16-bit tone of that many milliseconds.
void WriteWav(const std::filesystem::path& file, int ms) {
    // A 50 ms tone has 22050 * 50 / 1000 = 1102 samples, the half sample being cut off, so its
    // data takes 2204 bytes.
    constexpr int rate = 22050;
    const int samples = rate * ms / 1000;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of the tag and the size itself: 36 bytes of header
    // still to come plus the data, 2240 for 50 ms.
    Put(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three must agree
    // with mono 16-bit, so a change of format has to touch them together.
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, samples * 2, 4);
    // The sample goes through int16_t first so that a negative value keeps its two's complement
    // bits: -8000 becomes 0xE0C0 and is written as C0 E0. A step of 0.125 radians at 22050 Hz is a
    // tone of about 439 Hz.
    for (int i = 0; i < samples; ++i)
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))), 2);
}

}  // namespace

class SdlAudioTest : public ::testing::Test {
protected:
    // The folder is declared before the path taken from it and before the engine, so it is also
    // the last of them to be destroyed.
    testsupport::TempFolder pack{"assets"};
    std::filesystem::path sounds = pack.Path() / "sounds";
    engine::HeadlessRunner runner;
    SdlAudioBackend* audio = nullptr;  // owned by the engine
    engine::AudioClip beep{"beep", 0.05f};

    // SDL as the game holds it: its last user ends it, with what SDL keeps per thread.
    static inline std::unique_ptr<engine::sdl::SdlSystem> sdl;
    // The variables are set before SDL starts, because SDL picks its drivers then. The last
    // argument 0 keeps a driver that is already named in the environment.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        sdl = std::make_unique<engine::sdl::SdlSystem>(true);
    }
    static void TearDownTestSuite() { sdl.reset(); }

    void SetUp() override {
        std::filesystem::create_directories(sounds);
        WriteWav(sounds / "beep.wav", 50);
        std::string err;
        std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::Open(engine::sdl::AssetPack{pack.Path()}, err);
        ASSERT_NE(opened, nullptr) << err;
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It is
        // valid as long as the engine keeps this backend.
        audio = opened.get();
        runner.engine().Service<engine::AudioOutput>().SetBackend(std::move(opened));
    }

    // Goes straight to the backend, so the test gets the voice number, or 0 when nothing plays.
    // The clip is handed over by address.
    AudioBackend::Voice Play(const engine::AudioClip& clip, bool loop = false, float volume = 1,
                             const std::string& group = "Effect") {
        return audio->Play({&clip, volume, loop, false, group, nullptr});
    }

    // Real milliseconds until the voice ends, or -1 when it still plays after two seconds.
    static int MillisUntilEnd(const SdlAudioBackend& a, AudioBackend::Voice v) {
        // Measures with SDL's clock and steps no frames, so a voice has to end by itself as the
        // device consumes the sound.
        const Uint64 start = SDL_GetTicks64();
        while (a.IsPlaying(v)) {
            if (SDL_GetTicks64() - start > 2000)
                return -1;
            SDL_Delay(2);
        }
        return static_cast<int>(SDL_GetTicks64() - start);
    }
};

TEST_F(SdlAudioTest, AClipPlaysForItsLength) {
    const AudioBackend::Voice v = Play(beep);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio->IsPlaying(v));
    const int ms = MillisUntilEnd(*audio, v);
    // The bound is loose: it tells a clip that is really played from one that ends at once, and
    // does not pin the exact 50 ms.
    EXPECT_GE(ms, 20) << "50 ms of sound, played in real time";
    EXPECT_NE(ms, -1) << "it ends";
}

TEST_F(SdlAudioTest, ALoopPlaysUntilStoppedAndItsChannelsNextVoiceIsAnother) {
    const AudioBackend::Voice loop = Play(beep, true);
    // More than twice the 50 ms of the clip, so a voice that did not loop would have ended.
    SDL_Delay(120);
    EXPECT_TRUE(audio->IsPlaying(loop)) << "past the clip's length";
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    const AudioBackend::Voice next = Play(beep, true);
    EXPECT_NE(next, loop);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_FALSE(audio->IsPlaying(loop)) << "the old voice stays ended on the reused channel";
    // A voice number names one playing of a sound, not a channel. Stopping a number that has ended
    // must therefore do nothing, even when its channel plays something else.
    audio->Stop(loop);
    EXPECT_TRUE(audio->IsPlaying(next)) << "stopping the old voice leaves the new one alone";
    EXPECT_FALSE(audio->IsPlaying(0));
}

TEST_F(SdlAudioTest, TheLoudnessIsTheVolumeTimesTheGroupsGainAndFollowsTheMixer) {
    const AudioBackend::Voice effect = Play(beep, true, 0.5f, "Effect");
    const AudioBackend::Voice music = Play(beep, true, 1, "Music");
    struct Step {
        const char* param;
        float dB;
        float effect, music;  // in 1/128 steps of the device
    };
    // The rows build on each other, since the mixer keeps what was set. The effect starts at 0.5 *
    // 128 = 64; -6.0206 dB is a factor of 0.5 and gives 32; -80 dB has to come out as exactly 0.
    // The fourth row restores the effects before the master is muted, which silences both groups.
    for (const Step& s : {Step{"EffectVolume", 0, 64, 128}, Step{"EffectVolume", -6.0206f, 32, 128},
                          Step{"EffectVolume", -80, 0, 128}, Step{"EffectVolume", 0, 64, 128},
                          Step{"MasterVolume", -80, 0, 0}, Step{"MasterVolume", 0, 64, 128}}) {
        SCOPED_TRACE(testing::Message() << s.param << " " << s.dB);
        engine::AudioMixer::SetFloat(s.param, s.dB);
        // Voices that already play take the new mixer gain during a frame.
        runner.StepFrame();
        EXPECT_FLOAT_EQ(audio->AppliedVolume(effect) * 128, s.effect);
        EXPECT_FLOAT_EQ(audio->AppliedVolume(music) * 128, s.music);
    }
    audio->SetVolume(effect, 0.25f);
    // No frame lies between: a voice's own volume applies at once. Both gains are back at 0 dB, so
    // 0.25 * 128 = 32.
    EXPECT_FLOAT_EQ(audio->AppliedVolume(effect) * 128, 32);
    engine::AudioMixer::SetFloat("EffectVolume", -80);
    const AudioBackend::Voice muted = Play(beep, true, 1, "Effect");
    EXPECT_TRUE(audio->IsPlaying(muted));
    // Read without a frame after Play, so the group's gain must be applied as the voice starts;
    // otherwise a muted sound would be heard until the next frame.
    EXPECT_EQ(audio->AppliedVolume(muted), 0) << "silent from its start";
}

TEST_F(SdlAudioTest, AClipWithoutAFileLogsOnceAndPlaysNothing) {
    std::ofstream(sounds / "broken.ogg") << "not a sound";
    std::ofstream(sounds / "fallback.ogg") << "not a sound";
    WriteWav(sounds / "fallback.wav", 50);
    const engine::AudioClip missing{"missing", 1};
    const engine::AudioClip broken{"broken", 1};
    const engine::AudioClip fallback{"fallback", 0.05f};
    engine::DebugLogCapture log;
    // Six failed plays leave two log lines, one for each clip, so a sound triggered again and
    // again does not flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Play(missing), 0u);
        EXPECT_EQ(Play(broken), 0u);
    }
    const AudioBackend::Voice v = Play(fallback, true);
    EXPECT_TRUE(audio->IsPlaying(v)) << "the .wav plays when the .ogg does not load";
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_NE(log.Lines()[0].text.find("\"missing\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("broken.ogg does not load"), std::string::npos) << log.Lines()[1].text;
    EXPECT_NE(log.Lines()[2].text.find("\"fallback\""), std::string::npos) << "the bad .ogg is still told";
}

TEST_F(SdlAudioTest, AllChannelsBusyDropsTheSoundWithALine) {
    std::vector<AudioBackend::Voice> voices;
    // The sounds loop so that no channel falls free while the others are being filled.
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i)
        voices.push_back(Play(beep, true));
    for (AudioBackend::Voice v : voices)
        EXPECT_TRUE(audio->IsPlaying(v));
    engine::DebugLogCapture log;
    EXPECT_EQ(Play(beep), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
    audio->Stop(voices[5]);
    EXPECT_NE(Play(beep), 0u) << "a stopped channel is free again";
}

TEST(SdlAudioOpen, WithoutADeviceGivesNullAndTheReason) {
    // The driver variable matters only when SDL's audio starts, so with audio already up the bad
    // name would have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO))
        GTEST_SKIP() << "SDL's audio is up already in this process; the backend would open on it";
    const char* was = ::getenv("SDL_AUDIODRIVER");
    // Copied because the text getenv points to may change with the setenv that follows.
    const std::string saved = was ? was : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    std::string err;
    EXPECT_EQ(SdlAudioBackend::OpenFolder("sounds", err), nullptr);
    EXPECT_NE(err.find("no audio"), std::string::npos) << err;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing is left running";
    // Puts the variable back as it was, which means removing it when it was not set, so that later
    // tests in the process see the same environment.
    was ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}
