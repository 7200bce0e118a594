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

class EntrySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousData_ = engine::Resources::DataFolder();
        engine::Resources::SetDataFolder(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data");
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
    }
    void TearDown() override {
        if (runner_) {
            runner_->engine().Shutdown();
            runner_.reset();
        }
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::Resources::SetDataFolder(previousData_);
    }

    engine::DebugLogCapture quiet_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::filesystem::path previousData_;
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
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::PlayerPrefs::SetString("settings", c.settings);
        runner_ = std::make_unique<engine::HeadlessRunner>();
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        runner_->RunFor(0.5);
        engine::GameObject* canvas = engine::GameObject::Find(EntrySceneBuilder::kCanvasName);
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* loading = canvas->FindChild("Loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->GetComponent<engine::Text>()->text(), c.loading);
        EXPECT_EQ(GameManager::Instance()->CurrentScene(), SceneState::SS_Entry);
        runner_->RunFor(0.7);
        EXPECT_EQ(GameManager::Instance()->CurrentScene(), SceneState::SS_StageMap);
        EXPECT_EQ(engine::GameObject::Find(EntrySceneBuilder::kCanvasName), nullptr) << "left with its scene";
        runner_->engine().Shutdown();
        runner_.reset();
    }
}

}  // namespace
