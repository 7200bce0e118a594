// The game's way to store pages, the share sheet and promotion pictures (still or animated, fetched
// through the web file cache and kept decoded for the whole run).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Sprite.h"
#include "services/common/IPromotionToolBridge.h"
#include "services/util/SingletonComponent.h"

namespace larkspur::fennel::api {

class PromotionTool : public util::SingletonComponent<PromotionTool> {
public:
    // One frame of an animated picture.
    struct GifFrame {
        const engine::Sprite* texture;  // owned by the tool, for the whole run
        double delay;                   // seconds
    };
    using TextureCallback = std::function<void(const engine::Sprite& texture)>;
    using GifCallback = std::function<void(const std::vector<GifFrame>& frames)>;

    static constexpr const char* kScreenshotFile = "screenshot.png";
    static constexpr double kScreenshotWait = 5;        // seconds before a share without its file is dropped
    static constexpr double kScreenshotPoll = 0.1;

    // Installs the bridge of the selected services, once; before it every call does nothing.
    void Initialize();
    common::IPromotionToolBridge* Bridge() const { return bridge_.get(); }
    // Services::Use drops the bridge, so that a new selection takes effect.
    void ResetBridge() { bridge_.reset(); }

    void OpenStoreAppPage(bool rating);
    // The remote configuration's developer page, or none when it is empty.
    void OpenStoreDeveloperPage();
    void ShareMessage(const std::string& subject, const std::string& message);
    void ShareImage(const std::string& subject, const std::string& message, const std::optional<std::string>& imagePath);
    // Captures the next frame and shares it once the file is there; ignored while one waits.
    void ShareCurrentScreen(const std::string& subject, const std::string& message);
    bool SharingScreen() const { return screenshotRoutine_.Running(); }

    // The decoded picture (from memory at once when fetched before) to the callback while owner
    // exists; a download or a picture that fails gives no callback.
    void DownloadImage(const std::string& url, TextureCallback callback, engine::GameObject* owner);
    void DownloadGif(const std::string& url, GifCallback callback, engine::GameObject* owner);

private:
    engine::Routine Screenshot(std::string subject, std::string message);

    std::unique_ptr<common::IPromotionToolBridge> bridge_;  // none until Initialize
    engine::RoutineHandle screenshotRoutine_;
    std::map<std::string, std::unique_ptr<engine::Sprite>> cacheImageTexture_;
    std::map<std::string, std::vector<GifFrame>> cacheGifTexture_;
    std::vector<std::unique_ptr<engine::Sprite>> gifTextures_;  // what the GIF frames point to
};

}  // namespace larkspur::fennel::api
