// The stage map's music and sound switches: a tap mutes its group, and the choice is still there
// when the game starts again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageMapSceneBuilder.h"
#include "services/extensions/AudioManager.h"
#include "game/SoundSwitch.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
namespace ext = larkspur::fennel::extensions;

// Runs the game several times over one profile within a single test, to show that a mute choice
// outlives the process that made it. Start() opens a store on the profile and plays up to the
// stage map; Stop() shuts that engine down, and the next Start() opens the same profile with a new
// store. In between, the test finds the buttons with Switch(), presses them with Tap(), and
// compares the audio manager's flags, the mixer's gains and the icons. Objects found in one run
// belong to that run, so they must be looked up again after the next Start().
class MuteSwitchTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves the test body early, so the shutdown is repeated here; after a normal
    // Stop() it does nothing.
    ~MuteSwitchTest() override { Stop(); }

    // A start of the game as a process does it: the profile read from disk, up to the stage map
    // with its fade gone.
    void Start() {
        engine::EngineDef def;
        def.dataFolder = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data";
        def.masterSeed = 5;
        // Each start gets a new store on the same path, which is how a choice from the last run
        // reaches this one.
        def.store = std::make_unique<engine::SqlitePrefsStore>(profile_.Path());
        def.logSink = [](engine::LogLevel, std::string_view) {};
        runner_ = std::make_unique<engine::HeadlessRunner>(std::move(def));
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        ASSERT_TRUE(runner_->RunUntil(
            [] { return engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(SceneState::SS_StageMap); },
            10));
        runner_->RunFor(0.5);
    }
    void Stop() {
        // The reset below leaves the pointer null, so a second call, or one before any Start(),
        // returns here.
        if (!runner_)
            return;
        runner_->engine().Shutdown();
        runner_.reset();
    }

    GameObject* Switch(const char* path) {
        GameObject* canvas = GameObject::Find(StageMapSceneBuilder::kCanvasName);
        return canvas ? canvas->FindChild(path) : nullptr;
    }
    // Goes through the event system at the button's screen position instead of calling the switch
    // directly; the frame afterwards lets the game act on the press.
    void Tap(GameObject* go) {
        const engine::Vector2 at =
            engine::Canvas::CanvasToScreenPoint(go->GetComponent<engine::UiElement>()->canvasPosition());
        engine::EventSystem::Current()->PointerDown(at);
        engine::EventSystem::Current()->PointerUp(at);
        runner_->StepFrame();
    }
    static const engine::Sprite* Icon(GameObject* go) {
        return go->FindChild("Icon")->GetComponent<engine::Image>()->sprite();
    }
    static const engine::Sprite* Sprite(std::string_view name) { return engine::SpriteLibrary::Get(name); }

    // Declared before runner_, so it is destroyed after it and the folder outlives the engine that
    // uses it.
    testsupport::TempFolder profile_{"mute"};
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

TEST_F(MuteSwitchTest, ATapMutesItsGroupAndTheChoiceSurvivesARestart) {
    Start();
    GameObject* music = Switch(StageMapSceneBuilder::kMusicButtonPath);
    GameObject* sound = Switch(StageMapSceneBuilder::kSoundButtonPath);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    ext::AudioManager* audio = ext::AudioManager::Instance();
    EXPECT_TRUE(music->GetComponent<SoundSwitch>()->IsOn());
    EXPECT_EQ(Icon(music), Sprite(SpriteNames::kIconMusicOn));
    EXPECT_EQ(Icon(sound), Sprite(SpriteNames::kIconSoundOn));

    Tap(music);
    EXPECT_TRUE(audio->MuteMusic());
    EXPECT_FALSE(audio->MuteSound()) << "each switch keeps to its group";
    EXPECT_EQ(Icon(music), Sprite(SpriteNames::kIconMusicOff));
    EXPECT_FLOAT_EQ(engine::AudioMixer::GroupGain("Music"), 0);
    EXPECT_FLOAT_EQ(engine::AudioMixer::GroupGain("Effect"), 1);

    Tap(sound);
    EXPECT_TRUE(audio->MuteSound());
    EXPECT_EQ(Icon(sound), Sprite(SpriteNames::kIconSoundOff));
    // One switch silences two mixer groups, so both gains have to drop to 0.
    EXPECT_FLOAT_EQ(engine::AudioMixer::GroupGain("Sound"), 0) << "the interface clicks";
    EXPECT_FLOAT_EQ(engine::AudioMixer::GroupGain("Effect"), 0) << "the board's and windows' sounds";
    Stop();

    Start();
    music = Switch(StageMapSceneBuilder::kMusicButtonPath);
    sound = Switch(StageMapSceneBuilder::kSoundButtonPath);
    audio = ext::AudioManager::Instance();
    EXPECT_TRUE(audio->MuteMusic());
    EXPECT_TRUE(audio->MuteSound());
    EXPECT_FALSE(music->GetComponent<SoundSwitch>()->IsOn());
    EXPECT_EQ(Icon(music), Sprite(SpriteNames::kIconMusicOff));
    EXPECT_EQ(Icon(sound), Sprite(SpriteNames::kIconSoundOff));

    Tap(music);  // heard again, and kept so
    EXPECT_FALSE(audio->MuteMusic());
    EXPECT_EQ(Icon(music), Sprite(SpriteNames::kIconMusicOn));
    // The third start shows that switching back on is saved too, and that the sound group's choice
    // stayed as it was.
    Stop();
    Start();
    EXPECT_FALSE(ext::AudioManager::Instance()->MuteMusic());
    EXPECT_TRUE(ext::AudioManager::Instance()->MuteSound());
}

}  // namespace
