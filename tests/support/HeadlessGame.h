// A headless game for the test that is running, on an engine of its own made from one def: a data
// folder of the test's (empty tables to write, or a copy of the shipped data with tables changed),
// a memory profile, a fixed master seed, its sounds recorded; on request the scenes started up to
// the stage map. Nothing outside its engine changes, so stopping is throwing the engine away.
// Header-only, so each test program that uses it compiles it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineDef.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "game/GameManager.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class HeadlessGame {
public:
    // Changes the copied tables before the game reads them.
    using TableWriter = std::function<void(const std::filesystem::path& tables)>;
    // Runs on the new engine before the entry scene loads (a build kind the scenes are built for).
    using Prepare = std::function<void()>;

    HeadlessGame() = default;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // An empty data folder: "tables" for the test's tables (WriteTable) and "profile" as the
    // persistent data path. The engine runs; nothing is loaded yet.
    void Start(std::uint64_t seed) {
        std::filesystem::create_directories(folder_ / "tables");
        Begin(folder_.Path(), seed, false);
    }

    // A copy of the shipped data (its tables changed by `writeTables` when given), the game's log
    // kept quiet, and the entry scene run until the stage map is up. Fails the test (fatally) when
    // the map does not come up.
    void StartScenes(std::uint64_t seed, const TableWriter& writeTables = {}, const Prepare& prepare = {}) {
        const std::filesystem::path data = folder_ / "data";
        std::filesystem::copy(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data", data,
                              std::filesystem::copy_options::recursive);
        if (writeTables)
            writeTables(data / "tables");
        Begin(data, seed, true);
        if (prepare)
            prepare();
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        ASSERT_TRUE(runner_->RunUntil([] { return InScene(SceneState::SS_StageMap); }, 10));
    }

    // Ends the run as the application ends (every component hears of the quit, objects go).
    void Stop() {
        if (runner_)
            runner_->engine().Shutdown();
        runner_.reset();
    }

    // Writes a table file (such as "LevelTbl.csv") into the scratch folder's "tables".
    void WriteTable(const std::string& file, const std::string& text) const {
        std::ofstream(folder_ / "tables" / file, std::ios::binary) << text;
    }

    // The scene both the engine and the game manager are in.
    static bool InScene(SceneState s) {
        return engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(s) && GameManager::Instance() &&
               GameManager::Instance()->CurrentScene() == s;
    }

    engine::HeadlessRunner& Runner() { return *runner_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    void Begin(const std::filesystem::path& data, std::uint64_t seed, bool quiet) {
        std::filesystem::create_directories(folder_ / "profile");
        engine::EngineDef def;
        def.dataFolder = data;
        def.persistentDataPath = folder_ / "profile";
        def.masterSeed = seed;
        if (quiet)
            def.logSink = [](engine::LogLevel, std::string_view) {};  // the game's log stays out of the output
        runner_.emplace(std::move(def));
        engine::NullAudioBackend::Installed()->Record();
    }

    TempFolder folder_{"game"};
    std::optional<engine::HeadlessRunner> runner_;  // last: the engine goes before its folder
};

}  // namespace testsupport
