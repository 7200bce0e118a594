// The scene tests' fixture: a headless game started up to the stage map on a copy of the shipped
// tables (with the levels of fixtures/LevelTbl.csv when asked) with a way into a stage.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/MainBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "game/GameManager.h"
#include "scenes/SceneRegistry.h"
#include "stage/GameStageCanvas.h"
#include "stage/GoalWindow.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/PlainStages.h"

using testsupport::HeadlessGame;

// The seed every scene test's game starts from.
inline constexpr std::uint64_t kSeed = 5;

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
                testsupport::DropStageContent(tables, {2});
            };
        game_.StartScenes(kSeed, levels);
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
