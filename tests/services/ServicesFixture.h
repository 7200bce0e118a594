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

// The captured lines of one level, in order.
inline std::vector<std::string> Lines(const engine::DebugLogCapture& log, engine::LogLevel level) {
    std::vector<std::string> found;
    for (const auto& line : log.Lines())
        if (line.level == level)
            found.push_back(line.text);
    return found;
}

class ServicesTest : public ::testing::Test {
protected:

    static std::vector<engine::Analytics::Event> Recorded() { return engine::Analytics::Recording()->Events(); }

    engine::HeadlessRunner runner;
};

}  // namespace fennel_test
