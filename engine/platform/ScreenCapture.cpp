/*
 * Queues screenshot paths in a per-engine service until a renderer collects them; no image is
 * drawn or written here.
 */
#include "engine/platform/ScreenCapture.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

struct CaptureRequests {
    std::vector<std::filesystem::path> files;
};

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& filename) {
    // Without a current engine the request is dropped silently.
    if (Engine* e = Engine::Current()) {
        const std::filesystem::path name(filename);
        e->Service<CaptureRequests>().files.push_back(name.is_absolute() ? name
                                                                         : Application::PersistentDataPath() / name);
    }
}

std::vector<std::filesystem::path> ScreenCapture::TakeRequests(Engine& engine) {
    // The exchange leaves an empty list behind, so each request is handed out once.
    return std::exchange(engine.Service<CaptureRequests>().files, {});
}

}  // namespace engine
