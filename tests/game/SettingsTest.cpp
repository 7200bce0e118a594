// The device settings: read at start-up (language, sound, music, last cloud save, cloud mirror), the
// mixer set from them, and written back only when the run ends.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/TextLanguage.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Puts a settings text in the store, starts the game and checks the fields, the mixer volumes and
// the font language that follow from it. Settings are read at start-up, so each test seeds the
// store before StartUp. Changes stay in memory until the engine shuts down, which is when they
// reach the store.
class SettingsTest : public SaveFixture {};

TEST_F(SettingsTest, StoredSettingsAreTakenAndTheMixerFollowsThem) {
    Seed({{"settings", R"({"language":3,"sound":true,"music":false,"savedtime":5249999999999999999,"icloudsave":false})"}});
    StartUp();
    EXPECT_EQ(gm_->settings.language_, 3);
    EXPECT_TRUE(gm_->settings.soundFx_);
    EXPECT_FALSE(gm_->settings.music_);
    // This value is far above 2^53, so reading it through a double would change its last digits.
    EXPECT_EQ(gm_->settings.savedTime_, 5249999999999999999);
    EXPECT_FALSE(gm_->settings.iCloudSave_);
    EXPECT_EQ(engine::AudioMixer::GetFloat("EffectVolume"), 0.0f);
    EXPECT_EQ(engine::AudioMixer::GetFloat("MusicVolume"), -80.0f);
}

TEST_F(SettingsTest, NoLanguageOrLanguageZeroTakesTheSystemLanguage) {
    // Besides a missing and a zero language, this covers an empty text and valid JSON that is not
    // an object.
    for (const char* text : {R"({"sound":true})", R"({"language":0})", "", "[3]"}) {
        SCOPED_TRACE(text);
        // The old engine writes its settings as it shuts down. Ending it before Seed keeps that
        // write out of the new store.
        runner_.reset();
        Seed({{"settings", text}});
        Begin();
        // Comes after Begin, so it applies to the new engine, and before StartUp, which picks the
        // language.
        engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
        StartUp();
        EXPECT_EQ(gm_->settings.language_, 2);
    }
}

TEST_F(SettingsTest, TheFontsFollowTheLanguageAsSoonAsItIsSet) {
    Seed({{"settings", R"({"language":2})"}});
    StartUp();
    engine::TextLanguage& fonts = engine::Engine::Current()->Service<engine::TextLanguage>();
    EXPECT_EQ(fonts.name, "Korean");
    gm_->SetLanguage(1);  // no frame runs in between
    EXPECT_EQ(gm_->settings.language_, 1);
    EXPECT_EQ(fonts.name, "English");
    gm_->SetLanguage(99);  // not in the table: the font list's own order
    EXPECT_EQ(fonts.name, "");
}

TEST_F(SettingsTest, AChangedSettingIsWrittenOnlyWhenTheRunEnds) {
    Seed({{"settings", R"({"language":1,"sound":true,"music":true,"savedtime":0,"icloudsave":true})"}});
    StartUp();
    gm_->settings.soundFx_ = false;
    gm_->settings.savedTime_ = 42;
    // Two seconds of frames would let a delayed save show up; the stored text must still be the
    // seeded one.
    runner_->RunFor(2.0);
    EXPECT_EQ(Stored("settings"), R"({"language":1,"sound":true,"music":true,"savedtime":0,"icloudsave":true})");
    ShutDown();
    // The store outlives the engine, so it can still be read here, while gm_ belongs to the ended
    // run.
    EXPECT_EQ(Stored("settings"), R"({"language":1,"sound":false,"music":true,"savedtime":42,"icloudsave":true})");
}

}  // namespace
