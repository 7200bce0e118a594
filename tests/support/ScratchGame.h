// A scratch game for the test that is running: a fresh data folder named after the test (with
// "tables" for the test's tables and "profile" as the persistent data path), an in-memory prefs
// store, a fixed master seed and a headless engine that records its sounds. Stop() puts the
// previous data folder back, unseeds and removes the folder. Header-only, so each test program
// that uses it compiles it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "util/LogWrapper.h"

namespace testsupport {

class ScratchGame {
public:
    // `prefix` starts the folder's name ("deepfold-board-"); the test's suite and name follow.
    void Start(std::string_view prefix, std::uint64_t seed) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(prefix) + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';  // parameterised names would otherwise nest folders
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "tables");
        std::filesystem::create_directories(folder_ / "profile");
        previousData_ = engine::Resources::DataFolder();
        engine::Resources::SetDataFolder(folder_);
        engine::Application::SetPersistentDataPath(folder_ / "profile");
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::SeedSource::SetMasterSeed(seed);
        runner_.emplace();
        engine::NullAudioBackend::Installed()->Record();
    }

    void Stop() {
        runner_.reset();
        engine::SeedSource::SetMasterSeed(std::nullopt);
        engine::Resources::SetDataFolder(previousData_);
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        LogWrapper::Instance().SetExtLogFunc(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes a table file (such as "LevelTbl.csv") into the folder's "tables".
    void WriteTable(const std::string& file, const std::string& text) const {
        std::ofstream out(folder_ / "tables" / file, std::ios::binary);
        out << text;
    }

    engine::HeadlessRunner& Runner() { return *runner_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previousData_;
    std::optional<engine::HeadlessRunner> runner_;
};

}  // namespace testsupport
