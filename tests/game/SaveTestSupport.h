// The save tests' fixture: a headless engine, a preference store that records every commit, the
// entry scene's manager with its save and ads controllers, and small tables from fixtures/data.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "services/api/CloudSync.h"
#include "services/api/GameCenter.h"
#include "services/api/Services.h"
#include "services/desktop/GameCenterClient.h"
#include "tests/support/TempFolder.h"

namespace savetest {

// A memory store that also keeps the keys of each commit, in order.
class RecordingStore final : public engine::PrefsStore {
public:
    explicit RecordingStore(std::map<std::string, engine::PrefValue> start = {}) : values_(std::move(start)) {}
    std::map<std::string, engine::PrefValue> LoadAll() override { return values_; }
    bool Commit(const Changes& changes, bool clearFirst) override {
        if (clearFirst)
            values_.clear();
        std::set<std::string> keys;
        for (const auto& [k, v] : changes) {
            keys.insert(k);
            if (v)
                values_[k] = *v;
            else
                values_.erase(k);
        }
        commits_.push_back(std::move(keys));
        return true;
    }
    const std::map<std::string, engine::PrefValue>& Values() const { return values_; }
    const std::vector<std::set<std::string>>& Commits() const { return commits_; }
    void ClearCommits() { commits_.clear(); }

private:
    std::map<std::string, engine::PrefValue> values_;
    std::vector<std::set<std::string>> commits_;
};

// Hands an engine the fixture's store, which outlives the engine (a test reads it after the run).
class StoreOf final : public engine::PrefsStore {
public:
    explicit StoreOf(PrefsStore& store) : store_(store) {}
    std::map<std::string, engine::PrefValue> LoadAll() override { return store_.LoadAll(); }
    bool Commit(const Changes& changes, bool clearFirst) override { return store_.Commit(changes, clearFirst); }

private:
    PrefsStore& store_;
};

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "profile");
        cloud_ = folder_ / "cloud";
        UseStore({});
        Begin();
    }
    void TearDown() override { runner_.reset(); }

    // A new engine (a new run of the game) over the store UseStore gave, on the desktop services.
    void Begin() {
        engine::EngineDef def;
        def.dataFolder = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "tests/game/fixtures/data";
        def.calendar = [] { return kNow; };
        def.store = std::make_unique<StoreOf>(*store_);
        // The lines of every run of the test, in one list.
        def.logSink = [this](engine::LogLevel level, std::string_view text) {
            log_.lines.push_back({level, std::string(text)});
        };
        runner_.emplace(std::move(def));
        UseCloudFolder(cloud_);
    }

    // A store holding these values (as if left by an earlier run), for the running engine and the
    // ones after it.
    void UseStore(std::map<std::string, engine::PrefValue> values) {
        auto s = std::make_unique<RecordingStore>(std::move(values));
        if (runner_)
            engine::PlayerPrefs::UseStore(std::make_unique<StoreOf>(*s));
        store_ = std::move(s);
    }
    void Seed(const std::map<std::string, std::string>& texts) {
        std::map<std::string, engine::PrefValue> values;
        for (const auto& [k, v] : texts)
            values[k] = v;
        UseStore(std::move(values));
    }

    // The desktop services, saving games into this folder (another "device" may share it), for the
    // running engine and the ones after it.
    void UseCloudFolder(const std::filesystem::path& cloud) {
        cloud_ = cloud;
        if (!runner_)
            return;
        larkspur::fennel::api::ServiceOptions options;
        options.cloudDir = cloud;
        options.profileDir = folder_ / "profile";
        larkspur::fennel::api::Services::Use(larkspur::fennel::api::ServiceKind::Desktop, options);
    }
    static larkspur::fennel::desktop::GameCenterClient* DesktopGameCenter() {
        return dynamic_cast<larkspur::fennel::desktop::GameCenterClient*>(larkspur::fennel::api::GameCenter::Client());
    }
    static larkspur::fennel::api::CloudSync& Cloud() { return *larkspur::fennel::api::CloudSync::Instance(); }

    // The entry scene: the manager with its two controllers beside it.
    GameManager* Build() {
        engine::GameObject* o = engine::GameObject::Create("Game Manager");
        gm_ = o->AddComponent<GameManager>();
        ls_ = o->AddComponent<LoadSave>();
        o->AddComponent<AdsManager>();
        return gm_;
    }
    // Build and run the first frame, in which the manager's start-up runs.
    GameManager* StartUp() {
        Build();
        runner_->StepFrame();
        return gm_;
    }
    // A first start whose player then owns nothing (the skills a new player gets taken away), for
    // tests that count items from zero.
    GameManager* StartUpEmptyHanded() {
        StartUp();
        gm_->PlayerItemList().clear();
        return gm_;
    }
    // Ends the run (the engine shuts down) and starts a new one on what the store kept.
    void Restart() {
        runner_.reset();
        const auto kept = store_->Values();
        UseStore(kept);
        Begin();
        StartUp();
    }
    void ShutDown() { runner_.reset(); }

    std::optional<std::string> Stored(const std::string& key) const {
        auto it = store_->Values().find(key);
        if (it == store_->Values().end())
            return std::nullopt;
        const std::string* s = std::get_if<std::string>(&it->second);
        return s ? std::optional<std::string>(*s) : std::nullopt;
    }
    // The game's logger lines reach the engine's debug log once the manager is awake.
    bool Logged(const std::string& part) const {
        for (const auto& l : log_.lines)
            if (l.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    static constexpr engine::DateTime kNow{2026, 5, 4, 10, 0, 0, 0};

    struct Log {
        std::vector<engine::DebugLogCapture::Line> lines;
        const std::vector<engine::DebugLogCapture::Line>& Lines() const { return lines; }
        void Clear() { lines.clear(); }
    };

    std::optional<engine::HeadlessRunner> runner_;
    std::unique_ptr<RecordingStore> store_;  // never null once set up
    GameManager* gm_ = nullptr;
    LoadSave* ls_ = nullptr;
    Log log_;
    testsupport::TempFolder temp_{"save"};
    const std::filesystem::path folder_ = temp_.Path();
    std::filesystem::path cloud_;
};

}  // namespace savetest
