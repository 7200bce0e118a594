// Every services test starts from the placeholders, an empty memory preference store, a fresh
// analytics record and its own engine; what a test changes of the global state is put back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "services/api/Services.h"

namespace fennel_test {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest()
        : savedData_(engine::Resources::DataFolder()), savedProfile_(engine::Application::PersistentDataPath()) {
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::Analytics::SetSink(nullptr);
        larkspur::fennel::api::UseServices(larkspur::fennel::api::ServiceKind::Dummy);
    }
    ~ServicesTest() override {
        larkspur::fennel::api::UseServices(larkspur::fennel::api::ServiceKind::Dummy);
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::Analytics::SetSink(nullptr);
        engine::Resources::SetDataFolder(savedData_);
        engine::Application::SetPersistentDataPath(savedProfile_);
    }

    static std::vector<engine::Analytics::Event> Recorded() { return engine::Analytics::Recording()->Events(); }

    static std::vector<std::string> Lines(const engine::DebugLogCapture& log, engine::LogLevel level) {
        std::vector<std::string> found;
        for (const auto& line : log.Lines())
            if (line.level == level)
                found.push_back(line.text);
        return found;
    }

    engine::HeadlessRunner runner;

private:
    std::filesystem::path savedData_;
    std::filesystem::path savedProfile_;
};

}  // namespace fennel_test
