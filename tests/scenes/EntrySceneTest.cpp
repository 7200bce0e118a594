// The start scene: its loading line in the player's language while the start-up runs, then the map
// after 1 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scenes/EntrySceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace {

// Runs the start scene on the shipped data once per language setting and checks the loading line
// at 0.5 s and the map at 1.2 s. Each pass has an engine of its own: Begin creates the runner and
// stores the settings, then the scenes are registered and the start scene is loaded. The settings
// have to be stored before that load, or the line would not follow them.
class EntrySceneTest : public ::testing::Test {
protected:
    // A fresh run of the game on the shipped data, quiet, with this profile's settings.
    void Begin(const char* settings) {
        engine::EngineDef def;
        def.dataFolder = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data";
        def.logSink = [](engine::LogLevel, std::string_view) {};
        runner_ = std::make_unique<engine::HeadlessRunner>(std::move(def));
        engine::PlayerPrefs::SetString("settings", settings);
    }
    // Finishes a pass that an assertion cut short. After a full pass runner_ is already null and
    // nothing is shut down twice.
    void TearDown() override {
        if (runner_) {
            runner_->engine().Shutdown();
            runner_.reset();
        }
    }

    std::unique_ptr<engine::HeadlessRunner> runner_;
};

TEST_F(EntrySceneTest, TheLoadingLineSpeaksThePlayersLanguageUntilTheMapComesAfterOneSecond) {
    struct Case {
        const char* settings;
        const char* loading;
    };
    const Case cases[] = {{R"({"language":2})", "불러오는 중…"}, {R"({"language":3})", "Cargando…"},
                          {R"({"language":1})", "Loading…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Begin(c.settings);
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        runner_->RunFor(0.5);
        engine::GameObject* canvas = engine::GameObject::Find(EntrySceneBuilder::kCanvasName);
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* loading = canvas->FindChild("Loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->GetComponent<engine::Text>()->text(), c.loading);
        EXPECT_EQ(GameManager::Instance()->CurrentScene(), SceneState::SS_Entry);
        // Brings the run to 0.5 + 0.7 = 1.2 s, past the one second the start scene lasts.
        runner_->RunFor(0.7);
        EXPECT_EQ(GameManager::Instance()->CurrentScene(), SceneState::SS_StageMap);
        EXPECT_EQ(engine::GameObject::Find(EntrySceneBuilder::kCanvasName), nullptr) << "left with its scene";
        // Ends this engine before the next Begin, where make_unique would build the new runner
        // while the old one was still alive.
        runner_->engine().Shutdown();
        runner_.reset();
    }
}

}  // namespace
