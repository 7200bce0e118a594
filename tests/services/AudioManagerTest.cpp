// The services' music and interface-sound player and the small components that use it.
#include "services/extensions/AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/extensions/ButtonSound.h"
#include "services/extensions/MusicPlayer.h"
#include "services/extensions/MuteButton.h"
#include "services/extensions/ToggleButton.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::GameObject;
using larkspur::fennel::extensions::AudioManager;
using larkspur::fennel::extensions::ButtonSound;
using larkspur::fennel::extensions::MusicPlayer;
using larkspur::fennel::extensions::MuteButton;
using larkspur::fennel::extensions::ToggleButton;
using Group = AudioManager::Group;

class AudioManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the runner is already up when the backend is
    // asked to record.
    AudioManagerTest() { Backend().Record(); }

    engine::NullAudioBackend& Backend() { return *engine::NullAudioBackend::Installed(); }
    // Clips started on the music source, in order.
    std::vector<std::string> MusicStarts() {
        std::vector<std::string> names;
        // Filters by source, so that interface sounds played in between do not count as music.
        for (const auto& p : Backend().played())
            if (p.source == audio->SourceMusic())
                names.push_back(p.clip);
        return names;
    }

    // Has to stay the first member: initialisation follows this order, and the manager on the next
    // line is fetched once the runner exists.
    engine::HeadlessRunner runner;
    AudioManager* audio = AudioManager::Instance();
    AudioClip map{"music_map", 32};
    AudioClip stage{"music_stage", 32};
    AudioClip click{"sfx_button_click", 0.15f};
};

TEST_F(AudioManagerTest, TwoSourcesOnTheirGroupsAndTheVolumesOfTheStore) {
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->SourceMusic()->outputGroup, "Music");
    EXPECT_EQ(audio->SourceUI()->outputGroup, "Sound");
    // Zero is the level that reads as not muted, and it is what an empty store leads to.
    EXPECT_EQ(AudioMixer::GetFloat("VolumeMusic"), 0.0f);
    EXPECT_EQ(AudioMixer::GetFloat("VolumeSound"), 0.0f);
    EXPECT_TRUE(audio->gameObject().survivesLoad());
    EXPECT_FALSE(audio->MuteMusic());
    EXPECT_FALSE(audio->MuteSound());
}

TEST_F(AudioManagerTest, FadeZeroSwitchesAtOnceAndLoops) {
    audio->PlayMusic(&map, 0.7f, 0);
    EXPECT_EQ(audio->SourceMusic()->clip, &map);
    EXPECT_TRUE(audio->SourceMusic()->isPlaying());
    EXPECT_TRUE(audio->SourceMusic()->loop);
    EXPECT_FLOAT_EQ(audio->SourceMusic()->volume, 0.7f);
    // A fade time of zero skips the fade state altogether, so clip and volume are in place without
    // stepping a frame.
    EXPECT_FALSE(audio->IsFading());
    ASSERT_EQ(MusicStarts(), std::vector<std::string>{"music_map"});
    EXPECT_TRUE(Backend().played().back().loop);
}

TEST_F(AudioManagerTest, TheSameClipDoesNotRestartEvenWithAnotherVolume) {
    audio->PlayMusic(&map, 1, 0);
    runner.RunFrames(10);
    // Asking for the playing clip again is ignored as a whole: neither the 0.2 volume nor the fade
    // in the next call takes effect, so the volume is still 1 at the end.
    audio->PlayMusic(&map, 0.2f, 0);
    audio->PlayMusic(&map, 1, 1);
    runner.RunFrames(90);
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"music_map"});
    EXPECT_FLOAT_EQ(audio->SourceMusic()->volume, 1);
    EXPECT_FALSE(audio->IsFading());
}

TEST_F(AudioManagerTest, FadesOutInUnscaledTimeThenStartsTheNextPiece) {
    audio->PlayMusic(&map, 0.8f, 0);
    engine::Time::SetTimeScale(0);  // a paused game still fades
    audio->PlayMusic(&stage, 1, 1);
    EXPECT_TRUE(audio->IsFading());
    runner.RunFor(0.5);
    EXPECT_EQ(audio->SourceMusic()->clip, &map) << "still the old piece, half way down";
    // Half of a one-second fade from 0.8 leaves 0.4. The tolerance is a sixtieth of the full drop,
    // about 0.013, plus a little for rounding.
    EXPECT_NEAR(audio->SourceMusic()->volume, 0.4f, 0.8f / 60 + 1e-4);
    // Brings the total to 1.05 seconds, just past the fade. The next piece then starts straight at
    // its own volume, with no fade in.
    runner.RunFor(0.55);
    EXPECT_EQ(audio->SourceMusic()->clip, &stage);
    EXPECT_FLOAT_EQ(audio->SourceMusic()->volume, 1);
    EXPECT_FALSE(audio->IsFading());
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"music_map", "music_stage"}));
    // The time scale is set through a static call, so it is put back here rather than left at
    // zero.
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, ANewPieceDuringAFadeReplacesTheFadeAndStopMusicEndsAll) {
    audio->PlayMusic(&map, 1, 0);
    audio->PlayMusic(&stage, 1, 1);
    runner.RunFor(0.5);
    AudioClip result{"music_result", 16};
    // Arrives half way through the fade towards the stage music and takes its place as the next
    // piece. The 1.1 seconds that follow are enough for a whole new one-second fade.
    audio->PlayMusic(&result, 1, 1);
    runner.RunFor(1.1);
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"music_map", "music_result"})) << "stage never started";

    audio->PlayMusic(&stage, 1, 1);
    audio->StopMusic();
    // Longer than the one-second fade, so a fade that had outlived StopMusic would have started
    // the stage music by now.
    runner.RunFor(1.5);
    EXPECT_EQ(audio->SourceMusic()->clip, nullptr);
    EXPECT_FALSE(audio->SourceMusic()->isPlaying());
    EXPECT_EQ(MusicStarts().size(), 2u) << "the stopped fade started nothing";
}

TEST_F(AudioManagerTest, InterfaceSoundsOverlap) {
    audio->PlayUISound(&click, 0.5f);
    audio->PlayUISound(&click);
    // Both plays are on record with their own volumes; the second call leaves the volume out and
    // gets 1.
    EXPECT_EQ(Backend().VolumesOf(audio->SourceUI()), (std::vector<float>{0.5f, 1}));
    EXPECT_TRUE(Backend().played().back().oneShot);
}

TEST_F(AudioManagerTest, MuteWritesMixerAndStoreAndReadsFromTheMixer) {
    audio->SetMute(Group::Music, true);
    // Muting writes -80 and unmuting writes 0, under the same name in the mixer and in the
    // preference store.
    EXPECT_EQ(AudioMixer::GetFloat("VolumeMusic"), -80.0f);
    // The fallback of 1 is neither of the two levels, so a missing entry cannot pass for a stored
    // one.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("VolumeMusic", 1), -80.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges()) << "saved at once";
    EXPECT_TRUE(audio->GetMute(Group::Music));
    EXPECT_FALSE(audio->GetMute(Group::Sound));
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Music"), 0);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Sound"), 1);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Effect"), 1);

    AudioMixer::SetFloat("VolumeSound", -3);  // anything but 0 reads as muted
    EXPECT_TRUE(audio->MuteSound());
    audio->SetMuteMusic(false);
    EXPECT_FALSE(audio->MuteMusic());
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("VolumeMusic", 1), 0.0f);

    audio->SetMuteSound(true);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Sound"), 0);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Effect"), 0) << "the game's effects follow the sound switch";
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Music"), 1);
    audio->SetMuteSound(false);

    // For a value other than the two groups used above, SetMute leaves no mark: it still reads as
    // not muted, and the music switch is unchanged.
    const auto other = static_cast<Group>(7);
    audio->SetMute(other, true);
    EXPECT_FALSE(audio->GetMute(other));
    EXPECT_FALSE(audio->MuteMusic());
}

TEST_F(AudioManagerTest, TheGamesSettingsStillSilenceMusicAndInterfaceSounds) {
    // MusicVolume is a different mixer parameter from the manager's VolumeMusic. Both act on the
    // Music group, so either one at -80 brings its gain to zero; EffectVolume does the same to
    // interface sounds.
    AudioMixer::SetFloat("MusicVolume", -80);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Music"), 0) << "the player's music setting off";
    AudioMixer::SetFloat("MusicVolume", 0);
    AudioMixer::SetFloat("EffectVolume", -80);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Sound"), 0) << "the player's sound setting off";
}

// Does without the fixture, because it needs two engines one after the other, each with a store of
// its own.
TEST(AudioManagerRestart, MuteSoundSurvivesARestartThroughThePreferenceStore) {
    testsupport::TempFolder dir;
    // Each call opens a new store over the same folder, so the folder is all that the two runs
    // share.
    const auto onDisk = [&] {
        engine::EngineDef def;
        def.store = std::make_unique<engine::SqlitePrefsStore>(dir.Path());
        return def;
    };
    {
        engine::HeadlessRunner runner(onDisk());
        // The scope closes right after this, so the first engine is gone before the second one
        // opens the folder.
        AudioManager::Instance()->SetMuteSound(true);
    }
    {
        // A fresh process: the store read from disk, a new engine and a new manager.
        engine::HeadlessRunner runner(onDisk());
        AudioManager* audio = AudioManager::Instance();
        EXPECT_TRUE(audio->MuteSound());
        EXPECT_FALSE(audio->MuteMusic());
        EXPECT_EQ(AudioMixer::GetFloat("VolumeSound"), -80.0f);
    }
}

TEST_F(AudioManagerTest, MusicPlayerAsksForItsPieceWhenItStarts) {
    auto* player = GameObject::Create("Music")->AddComponent<MusicPlayer>();
    // The fields are filled in after the component is added, which works because the player does
    // not act on them until it starts in the first frame.
    player->musicClip = &stage;
    player->fadeOutTime = 0;
    GameObject::Create("Silent")->AddComponent<MusicPlayer>();  // no clip: nothing
    EXPECT_TRUE(MusicStarts().empty()) << "not before it starts";
    runner.StepFrame();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"music_stage"});
}

TEST_F(AudioManagerTest, ButtonSoundClicksThroughTheInterfaceSource) {
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    auto* sound = go->AddComponent<ButtonSound>();
    sound->audioClip = &click;
    sound->volume = 0.6f;
    runner.StepFrame();
    button->Click();
    ASSERT_EQ(Backend().PlayCount("sfx_button_click"), 1);
    EXPECT_EQ(Backend().played().back().source, audio->SourceUI());
    EXPECT_FLOAT_EQ(Backend().played().back().volume, 0.6f);
    // Removing the button must not play its sound again, so the count stays at 1.
    go->Destroy();
    runner.StepFrame();
    EXPECT_EQ(Backend().PlayCount("sfx_button_click"), 1);
}

TEST_F(AudioManagerTest, ToggleAndMuteButtons) {
    engine::Sprite on{}, off{};
    GameObject* go = GameObject::Create("MusicToggle");
    auto* button = go->AddComponent<engine::Button>();
    auto* image = go->AddComponent<engine::Image>();
    // Muted before the button's first frame, to show that it takes its state from the manager. On
    // means audible, so a muted group shows the off sprite.
    audio->SetMuteMusic(true);
    auto* mute = go->AddComponent<MuteButton>();
    mute->group = Group::Music;
    mute->image = image;
    mute->spriteOn = &on;
    mute->spriteOff = &off;
    std::vector<bool> told;
    // Subscribed before the first frame, yet the list ends with just the two clicks: taking over
    // the initial state does not raise OnToggle.
    mute->OnToggle.Subscribe([&](bool s) { told.push_back(s); });
    runner.StepFrame();
    EXPECT_FALSE(mute->isOn()) << "music is muted, so the switch is off";
    EXPECT_EQ(image->sprite(), &off);

    // The first click goes from off to on and unmutes the music; the second goes back and mutes
    // it, hence true and then false in the list.
    button->Click();
    EXPECT_TRUE(mute->isOn());
    EXPECT_EQ(image->sprite(), &on);
    EXPECT_FALSE(audio->MuteMusic());
    button->Click();
    EXPECT_TRUE(audio->MuteMusic());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
