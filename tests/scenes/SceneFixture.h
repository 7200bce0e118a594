// A headless game started up to the stage map on the shipped tables (with the levels of
// fixtures/LevelTbl.csv when asked), quiet, seeded, on a memory profile; and a way into a stage.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "board/MainBoard.h"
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

class SceneFixture : public ::testing::Test {
protected:
    // The shipped tables, with fixtures/LevelTbl.csv in place of the level table when asked.
    void StartGame(bool fixtureLevels) {
        previousData_ = engine::Resources::DataFolder();
        const std::filesystem::path shipped = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data";
        if (fixtureLevels) {
            std::string pattern = (std::filesystem::temp_directory_path() / "deepfold-scenes-XXXXXX").string();
            ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
            temp_ = pattern;
            std::filesystem::copy(shipped, temp_, std::filesystem::copy_options::recursive);
            std::filesystem::copy_file(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "tests/scenes/fixtures/LevelTbl.csv",
                                       temp_ / "tables/LevelTbl.csv",
                                       std::filesystem::copy_options::overwrite_existing);
            engine::Resources::SetDataFolder(temp_);
        } else {
            engine::Resources::SetDataFolder(shipped);
        }
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::SeedSource::SetMasterSeed(5);
        runner_ = std::make_unique<engine::HeadlessRunner>();
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        ASSERT_TRUE(runner_->RunUntil(
            [] {
                const GameManager* gm = engine::FindObjectOfType<GameManager>();
                return gm && engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(SceneState::SS_StageMap);
            },
            10));
    }

    void TearDown() override {
        if (runner_) {
            runner_->engine().Shutdown();
            runner_.reset();
        }
        engine::SeedSource::SetMasterSeed(std::nullopt);
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        if (!previousData_.empty())
            engine::Resources::SetDataFolder(previousData_);
        std::error_code ec;
        if (!temp_.empty())
            std::filesystem::remove_all(temp_, ec);
    }

    // Into the stage as the stage map goes there; the board once its goal window shows.
    MainBoard* EnterStage(int stage) {
        GameManager* gm = engine::FindObjectOfType<GameManager>();
        gm->SetSelectedStage(stage);
        gm->ChangeScene(SceneState::SS_StageMap, SceneState::SS_GameStage);
        MainBoard* board = nullptr;
        const bool shown = runner_->RunUntil(
            [&] {
                board = engine::FindObjectOfType<MainBoard>();
                return board && board->uiCanvas() && board->uiCanvas()->Goal()->IsActive();
            },
            10);
        return shown ? board : nullptr;
    }

    engine::HeadlessRunner& Runner() { return *runner_; }

private:
    engine::DebugLogCapture quiet_;  // the game's log stays out of the test output
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::filesystem::path previousData_;
    std::filesystem::path temp_;
};
