/*
 * Checks how audio sources, the mixer and the silent backend behave when a headless runner steps
 * the engine by hand. Most cases start a sound on a source, advance frames of 1/60 s, then ask the
 * source whether it still plays and the backend what it has played. The backend keeps no record
 * until Record() is called, so the fixture asks for one before a test body runs. The mixer cases
 * set parameters in decibels and read back the gain of a group. The last test swaps in another
 * backend and returns to the silent one.
 */
#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() { backend.Record(); }

    // Declared first because members are built in this order: the backend lookup and the object
    // creation below use the engine it brings up.
    engine::HeadlessRunner runner;
    // Installed() is null while another backend is set, so this dereference relies on a fresh
    // engine starting with the silent one.
    engine::NullAudioBackend& backend = *engine::NullAudioBackend::Installed();
    AudioClip gem{"gem", 0.5f};
    AudioClip boom{"boom", 1.0f};
    AudioSource* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
};

// Six frames put the start at 0.1 s, which is the time the record must show. After 29 more frames
// 0.483 s have passed and the 0.5 s clip still sounds; the 30th frame ends it.
TEST_F(AudioTest, PlaysForTheClipsLengthOfEngineTime) {
    source->clip = &gem;
    runner.RunFrames(6);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    runner.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    runner.StepFrame();
    EXPECT_FALSE(source->isPlaying()) << "0.5 s later";
    ASSERT_EQ(backend.played().size(), 1u);
    const auto& p = backend.played()[0];
    EXPECT_EQ(p.clip, "gem");
    EXPECT_EQ(p.source, source);
    EXPECT_EQ(p.object, "sfx");
    EXPECT_DOUBLE_EQ(p.time, 0.1);
    EXPECT_EQ(p.group, "Effect");
    EXPECT_FALSE(p.oneShot);
}

TEST_F(AudioTest, PlayOnlyWhenNotPlayingPlaysOncePerClipLength) {
    source->clip = &gem;
    // The game's rule: a second request while the sound plays is dropped.
    auto request = [&] {
        // Of the four requests only the first and last get through: at 10 frames the clip is a
        // third done, at 30 it has just ended.
        if (!source->isPlaying())
            source->Play();
    };
    request();
    request();
    runner.RunFrames(10);
    request();
    EXPECT_EQ(backend.PlayCount("gem"), 1);
    runner.RunFrames(20);
    request();
    EXPECT_EQ(backend.PlayCount("gem"), 2);
}

TEST(AudioRecordTest, UnaskedTheSilentBackendPlaysButKeepsNoRecord) {
    engine::HeadlessRunner runner;
    AudioClip gem{"gem", 0.5f};
    AudioSource* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    source->clip = &gem;
    engine::NullAudioBackend& backend = *engine::NullAudioBackend::Installed();
    for (int i = 0; i < 3; ++i) {
        source->Play();
        // Longer than the 0.5 s clip, so each round starts from silence.
        runner.RunFor(0.6);
    }
    EXPECT_TRUE(backend.played().empty());
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "what plays does not depend on the record";
    EXPECT_EQ(backend.PlayingCount(), 1);
    backend.Record();
    // The four earlier plays stay uncounted; Record() does not look back.
    source->Play();
    EXPECT_EQ(backend.PlayCount("gem"), 1) << "recorded from the ask on";
}

// With the time scale at 0 game time stands still, yet 30 frames still use up the 0.5 s clip,
// because sounds run on unscaled time.
TEST_F(AudioTest, TimeScaleDoesNotStretchSounds) {
    source->clip = &gem;
    engine::Time::SetTimeScale(0);
    source->Play();
    runner.RunFrames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsOneShotsOverlapStopEndsAll) {
    source->clip = &boom;
    source->Play();
    runner.RunFrames(30);
    source->Play();  // restarts: a full second from now
    source->PlayOneShot(&gem, 0.5f);
    source->PlayOneShot(&gem);
    // The restarted clip and two shots make three; the first play of the clip was replaced, not
    // added to.
    EXPECT_EQ(backend.PlayingCount(), 3);
    // This reaches 1.25 s. The shots begun at 0.5 s ended at 1.0 s, and so would the first play of
    // the clip; only the restart, due to end at 1.5 s, can still sound.
    runner.RunFrames(45);
    EXPECT_EQ(backend.PlayingCount(), 1) << "the shots ended, the restarted clip plays on";
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(&gem);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.PlayingCount(), 0);
    EXPECT_EQ(backend.PlayCount("boom"), 2);
    EXPECT_EQ(backend.PlayCount("gem"), 3);
    // Index 2 is the first shot: the two plays of the long clip come before it in the record.
    EXPECT_FLOAT_EQ(backend.played()[2].volume, 0.5f);
    EXPECT_TRUE(backend.played()[2].oneShot);
}

TEST_F(AudioTest, OneShotAloneCountsAsPlaying) {
    source->PlayOneShot(&gem);
    EXPECT_TRUE(source->isPlaying());
    runner.RunFrames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndNothingWithoutAClip) {
    source->Play();
    // Neither a source without a clip nor a null shot reaches the record, so asking for them is
    // harmless and silent.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend.played().empty());

    AudioSource* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = &boom;
    music->loop = true;
    music->outputGroup = "Music";
    music->Play();
    // Ten lengths of the 1 s clip, so only the loop flag can keep it sounding.
    runner.RunFor(10);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(backend.played().back().loop);
    EXPECT_EQ(backend.played().back().group, "Music");
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, HiddenOrDestroyedSourcesFallSilentAndHiddenOnesDoNotStart) {
    source->clip = &boom;
    // Looping rules out that the silence below comes from the clip running out.
    source->loop = true;
    source->Play();
    // Deactivating silences at once, with no frame stepped, while the destroyed source further
    // down is checked after a frame.
    source->gameObject().SetActive(false);
    EXPECT_EQ(backend.PlayingCount(), 0);
    source->Play();
    EXPECT_EQ(backend.PlayCount("boom"), 1) << "an inactive source does not play";
    source->gameObject().SetActive(true);
    source->Play();
    source->gameObject().Destroy();
    runner.StepFrame();
    EXPECT_EQ(backend.PlayingCount(), 0);
}

TEST_F(AudioTest, VolumeChangesReachThePlayingSoundsAndTheRecord) {
    source->clip = &boom;
    source->volume = 0.8f;
    source->Play();
    EXPECT_FLOAT_EQ(backend.played().back().volume, 0.8f);
    // A shot's volume is multiplied by the source's: 0.8 x 0.5 = 0.4, and after the change 0.2 x
    // 0.5 = 0.1.
    source->PlayOneShot(&boom, 0.5f);
    EXPECT_EQ(backend.VolumesOf(source), (std::vector<float>{0.8f, 0.4f}));
    source->volume = 0.2f;
    // The new source volume is read back from the sounding voices after a frame has run.
    runner.StepFrame();
    EXPECT_EQ(backend.VolumesOf(source), (std::vector<float>{0.2f, 0.1f}));
    EXPECT_FLOAT_EQ(backend.played().back().volume, 0.4f) << "the record keeps the volume it started at";
}

TEST_F(AudioTest, MixerHasTheExposedParametersOfAFreshEngine) {
    for (const char* p : {"EffectVolume", "MusicVolume", "MasterVolume"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(AudioMixer::GetFloat(p), 0.0f);
    }
    EXPECT_TRUE(AudioMixer::SetFloat("EffectVolume", -80));
    EXPECT_EQ(AudioMixer::GetFloat("EffectVolume"), -80.0f);
    // -80 dB counts as full silence, not merely as a very small gain, and it leaves the other
    // group alone.
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Effect"), 0);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Music"), 1);
    EXPECT_TRUE(AudioMixer::SetFloat("MasterVolume", -20));
    // Group and master gains multiply: 0 dB is 1 and -20 dB is 0.1, giving 0.1.
    EXPECT_NEAR(AudioMixer::GroupGain("Music"), 0.1f, 1e-6);
    EXPECT_NEAR(AudioMixer::GroupGain("Other"), 0.1f, 1e-6) << "an unbound group follows the master only";

    engine::DebugLogCapture capture;
    EXPECT_FALSE(AudioMixer::SetFloat("VolumeMusic", 0));
    EXPECT_EQ(AudioMixer::GetFloat("VolumeMusic"), std::nullopt);
    // The refused write and the empty read together leave a single log line.
    EXPECT_EQ(capture.Lines().size(), 1u);
    AudioMixer::Expose("VolumeMusic");
    // Rebinding makes the group follow the new parameter, so setting that one to -80 now mutes it.
    AudioMixer::BindGroup("Music", "VolumeMusic");
    EXPECT_TRUE(AudioMixer::SetFloat("VolumeMusic", -80));
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Music"), 0);
    AudioMixer::Expose("VolumeMusic", 5);
    EXPECT_EQ(AudioMixer::GetFloat("VolumeMusic"), -80.0f) << "exposing again keeps the value";
}

// Mixer values belong to the engine. Without one, writes are refused and reads are empty; the -80
// set in the inner scope goes away with its runner, and the next engine on the same thread reads 0
// dB.
TEST(AudioMixerEngine, EachEngineStartsAtFullVolumeAndNoneWithoutOne) {
    testsupport::WithoutEngine([] {
        EXPECT_FALSE(AudioMixer::SetFloat("MusicVolume", -80));
        EXPECT_EQ(AudioMixer::GetFloat("MusicVolume"), std::nullopt);
    });
    {
        engine::HeadlessRunner runner;
        AudioMixer::SetFloat("MusicVolume", -80);
    }
    engine::HeadlessRunner runner;
    EXPECT_EQ(AudioMixer::GetFloat("MusicVolume"), 0.0f);
}

TEST(AudioMixerEngine, DecibelsToGain) {
    // The gain is 10^(dB/20): -40 gives 0.01 and 20 gives 10. From -80 down the expected gain is
    // 0.
    const std::pair<float, float> cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-40, 0.01f}, {-80, 0}, {-200, 0}, {20, 10}};
    for (const auto& [dB, gain] : cases) {
        SCOPED_TRACE(dB);
        EXPECT_NEAR(AudioMixer::DecibelToGain(dB), gain, 1e-4);
    }
}

TEST(AudioBackendEngine, AnotherBackendTakesTheSourcesAndNullPutsTheSilentOneBack) {
    struct Counting : engine::AudioBackend {
        int plays = 0;
        // The rising count doubles as the voice handle, so the first voice is 1.
        Voice Play(const PlayRequest&) override { return static_cast<Voice>(++plays); }
        void Stop(Voice) override {}
        bool IsPlaying(Voice) const override { return true; }
    };
    engine::HeadlessRunner runner;
    auto counting = std::make_unique<Counting>();
    // Taken before the move, since the unique_ptr is empty once the output owns the backend.
    Counting* device = counting.get();
    runner.engine().Service<engine::AudioOutput>().SetBackend(std::move(counting));
    EXPECT_EQ(engine::NullAudioBackend::Installed(), nullptr);
    AudioClip clip{"x", 1};
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->clip = &clip;
    s->Play();
    EXPECT_EQ(device->plays, 1);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    runner.engine().Service<engine::AudioOutput>().SetBackend(nullptr);
    ASSERT_NE(engine::NullAudioBackend::Installed(), nullptr);
}
