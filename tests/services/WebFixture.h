// Services tests that download: a fresh temporary-cache folder, a local server of their own files,
// and frames stepped with a short real pause until an answer is in.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/Application.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalWebServer.h"

namespace fennel_test {

class WebTest : public ServicesTest {
protected:
    WebTest() : savedCache_(engine::Application::TemporaryCachePath()) {
        engine::Application::SetTemporaryCachePath(cacheRoot_.Path());
    }
    ~WebTest() override { engine::Application::SetTemporaryCachePath(savedCache_); }

    // False when it still does not hold after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            runner.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testsupport::TempFolder cacheRoot_;
    testsupport::TempFolder served_;  // what the server serves under /files/
    LocalWebServer server_{served_.Path()};

private:
    std::filesystem::path savedCache_;
};

}  // namespace fennel_test
