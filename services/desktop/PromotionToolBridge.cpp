/*
 * Opens addresses through the engine and copies shared pictures into a folder. Both page methods
 * hand their address to Open, which turns an empty or refused one into a warning. ShareImage
 * without a picture only writes a log line; with one it copies the file, and a failed copy ends in
 * a warning with no notice.
 */
#include "services/desktop/PromotionToolBridge.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "services/extensions/ShareNotice.h"

namespace larkspur::fennel::desktop {
namespace fs = std::filesystem;

fs::path PromotionToolBridge::DefaultPicturesFolder() {
    // A relative path is passed over, since where it leads would depend on the working folder.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && fs::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / "Pictures";
    return ".";
}

void PromotionToolBridge::Open(const std::string& what, const std::string& url) {
    if (url.empty()) {
        engine::Debug::LogWarning("PromotionTool: no address for " + what);
        return;
    }
    if (!engine::Application::OpenURL(url))
        engine::Debug::LogWarning("PromotionTool: " + what + " \"" + url + "\" is not a web address, not opened");
}

// The address is asked for anew on each call, and the rating flag has no effect here.
void PromotionToolBridge::OpenStoreAppPage(bool) { Open("the game's page", appPage_()); }

void PromotionToolBridge::OpenStoreDeveloperPage(const std::optional<std::string>& address) {
    Open("the developer's page", address.value_or(""));
}

void PromotionToolBridge::ShareImage(const std::string& subject, const std::string& message,
                                     const std::optional<std::string>& imagePath) {
    if (!imagePath) {
        engine::Debug::Log("PromotionTool: shared \"" + subject + "\" " + message);
        return;
    }
    const engine::DateTime t = engine::Calendar::Now();
    // The name is exact to the second, so of two shares within one second the later copy replaces
    // the earlier.
    char name[64];
    std::snprintf(name, sizeof name, "deepfold-%04d%02d%02d-%02d%02d%02d.png", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::error_code ec;
    // A folder that could not be made shows up as a failure of copy_file, which sets ec afresh, so
    // one test covers both steps.
    fs::create_directories(pictures_, ec);
    const fs::path target = pictures_ / name;
    fs::copy_file(*imagePath, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Debug::LogWarning("PromotionTool: could not keep the screenshot in " + target.string() + ": " +
                                  ec.message());
        return;
    }
    engine::Debug::Log("Screenshot saved to " + target.string());
    if (engine::Engine::Current())
        extensions::ShareNotice::Show(target.string());
}

}  // namespace larkspur::fennel::desktop
