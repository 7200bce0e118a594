// A headless game started up to the stage map on a copy of the shipped tables, for every scene test;
// and a fixture on it (with the levels of fixtures/LevelTbl.csv when asked) with a way into a stage.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/MainBoard.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "game/GameManager.h"
#include "scenes/SceneRegistry.h"
#include "stage/GameStageCanvas.h"
#include "stage/GoalWindow.h"

// The game started headless on a copy of the shipped data (its tables changed by `writeTables` when
// given), quiet, seeded, on a memory profile, recording its sounds, up to the stage map; all put
// back when it stops.
class HeadlessGame {
public:
    using TableWriter = std::function<void(const std::filesystem::path& tables)>;

    HeadlessGame() = default;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame() { Stop(); }

    // Fails the test (fatally) when the copy cannot be made or the map does not come up.
    void Start(const char* tempPrefix, const TableWriter& writeTables = {}) {
        previousData_ = engine::Resources::DataFolder();
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(tempPrefix) + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        std::filesystem::copy(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data", temp_,
                              std::filesystem::copy_options::recursive);
        if (writeTables)
            writeTables(temp_ / "tables");
        engine::Resources::SetDataFolder(temp_);
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::SeedSource::SetMasterSeed(5);
        runner_ = std::make_unique<engine::HeadlessRunner>();
        engine::NullAudioBackend::Installed()->Record();
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        ASSERT_TRUE(runner_->RunUntil([] { return InScene(SceneState::SS_StageMap); }, 10));
    }

    void Stop() {
        if (runner_) {
            runner_->engine().Shutdown();
            runner_.reset();
        }
        engine::SeedSource::SetMasterSeed(std::nullopt);
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        if (!previousData_.empty())
            engine::Resources::SetDataFolder(previousData_);
        previousData_.clear();
        std::error_code ec;
        if (!temp_.empty())
            std::filesystem::remove_all(temp_, ec);
        temp_.clear();
    }

    // The scene both the engine and the game manager are in.
    static bool InScene(SceneState s) {
        return engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(s) && GameManager::Instance() &&
               GameManager::Instance()->CurrentScene() == s;
    }

    engine::HeadlessRunner& Runner() { return *runner_; }

private:
    engine::DebugLogCapture quiet_;  // the game's log stays out of the test output
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::filesystem::path previousData_;
    std::filesystem::path temp_;
};

class SceneFixture : public ::testing::Test {
protected:
    // The shipped tables, with fixtures/LevelTbl.csv in place of the level table when asked.
    void StartGame(bool fixtureLevels) {
        HeadlessGame::TableWriter levels;
        if (fixtureLevels)
            levels = [](const std::filesystem::path& tables) {
                std::filesystem::copy_file(
                    std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "tests/scenes/fixtures/LevelTbl.csv",
                    tables / "LevelTbl.csv", std::filesystem::copy_options::overwrite_existing);
            };
        game_.Start("deepfold-scenes", levels);
    }

    void TearDown() override { game_.Stop(); }

    // Into the stage as the stage map goes there; the board once its goal window shows.
    MainBoard* EnterStage(int stage) {
        GameManager* gm = engine::FindObjectOfType<GameManager>();
        gm->SetSelectedStage(stage);
        gm->ChangeScene(SceneState::SS_StageMap, SceneState::SS_GameStage);
        MainBoard* board = nullptr;
        const bool shown = game_.Runner().RunUntil(
            [&] {
                board = engine::FindObjectOfType<MainBoard>();
                return board && board->uiCanvas() && board->uiCanvas()->Goal()->IsActive();
            },
            10);
        return shown ? board : nullptr;
    }

    engine::HeadlessRunner& Runner() { return game_.Runner(); }

private:
    HeadlessGame game_;
};
