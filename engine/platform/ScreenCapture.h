// Screenshots: the next frame a drawing renderer draws is written as PNG. Without one (headless)
// no file ever appears.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Engine;

class ScreenCapture {
public:
    // A relative name lands in the persistent-data folder.
    static void CaptureScreenshot(const std::string& filename);
    // For renderers: the files asked for since the last call, to write after drawing.
    static std::vector<std::filesystem::path> TakeRequests(Engine& engine);
};

}  // namespace engine
