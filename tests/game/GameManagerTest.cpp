// The game manager outlives scene loads and routes the logger's lines to the engine's debug log.
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "util/LogWrapper.h"

namespace {

// Checks that the manager remains the same object across a scene load, and that a line given to
// LogWrapper comes out in the engine's debug log.
TEST(GameManagerTest, SurvivesSceneLoadsAndIsFoundAgain) {
    engine::HeadlessRunner runner;
    engine::SceneManager::AddScene(1, "StageMap", [] { engine::GameObject::Create("Map Canvas"); });
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->gameObject().name(), "Game Manager");
    engine::SceneManager::LoadScene(1);
    // The load is given frames to take effect before the scene's own object is looked up.
    runner.RunFrames(2);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_NE(engine::GameObject::Find("Map Canvas"), nullptr);
}

TEST(GameManagerTest, LoggerLinesReachTheDebugLogAtInformationLevel) {
    engine::HeadlessRunner runner;
    GameManager::Instance();
    // Capturing begins after the manager exists, so lines logged while it is created are not
    // counted.
    engine::DebugLogCapture capture;
    LogWrapper::Instance().Logging(LogType::LT_Error, "bad cell");
    ASSERT_EQ(capture.Lines().size(), 1u);
    // Even an error line arrives at Info level; only the [Err!] mark in its text shows the kind.
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_NE(capture.Lines()[0].text.find("[Err!] bad cell\n"), std::string::npos);
}

}  // namespace
