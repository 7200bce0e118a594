/*
 * Opens store pages and shares texts or pictures through a platform bridge, and turns pictures and
 * animations fetched by URL into sprites. Sharing the screen is a routine: it requests a capture,
 * polls for the file and hands its path to ShareImage. Downloads go through WebFileCache, are
 * decoded, and stay in maps by URL that answer later requests. Store and share calls need
 * Initialize first; downloads do not use the bridge.
 */
#include "services/api/PromotionTool.h"

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/Application.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/ScreenCapture.h"
#include "services/api/FirebaseTool.h"
#include "services/api/Services.h"
#include "services/api/WebFileCache.h"

namespace larkspur::fennel::api {
namespace {

// The picture must not be null. Its size is read before the move, which leaves the pointer empty.
std::unique_ptr<engine::Sprite> TextureOf(std::shared_ptr<const engine::Picture> picture, const std::string& url) {
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->name = url;
    sprite->width = picture->width;
    sprite->height = picture->height;
    sprite->pixels = std::move(picture);
    return sprite;
}

}  // namespace

void PromotionTool::Initialize() {
    if (!bridge_)
        bridge_ = Services::MakePromotionToolBridge();
}

void PromotionTool::OpenStoreAppPage(bool rating) {
    if (bridge_)
        bridge_->OpenStoreAppPage(rating);
}

void PromotionTool::OpenStoreDeveloperPage() {
    if (!bridge_)
        return;
    // Read at each call, so a changed configuration value takes effect without a new Initialize.
    // An empty page becomes an absent address, which the Android bridge passes as a null String.
    const std::string page = FirebaseTool::GetRemoteConfigString("DeveloperPageGoogle");
    bridge_->OpenStoreDeveloperPage(page.empty() ? std::nullopt : std::optional<std::string>(page));
}

void PromotionTool::ShareMessage(const std::string& subject, const std::string& message) {
    ShareImage(subject, message, std::nullopt);
}

void PromotionTool::ShareImage(const std::string& subject, const std::string& message,
                               const std::optional<std::string>& imagePath) {
    if (bridge_)
        bridge_->ShareImage(subject, message, imagePath);
}

void PromotionTool::ShareCurrentScreen(const std::string& subject, const std::string& message) {
    // A request made during a running capture is dropped along with its texts. Both would use the
    // same file, and the second would delete the picture the first is waiting for.
    if (screenshotRoutine_.Running())
        return;
    screenshotRoutine_ = StartRoutine(Screenshot(subject, message));
}

// The texts are taken by value because the routine outlives the call that starts it; references
// could dangle after the first wait.
engine::Routine PromotionTool::Screenshot(std::string subject, std::string message) {
    // Unscaled time keeps the time limit running when the game's time scale is zero.
    const double started = engine::Time::unscaledTime();
    const std::filesystem::path path = engine::Application::PersistentDataPath() / kScreenshotFile;
    std::error_code ec;
    // The loop takes the file's existence as the sign that the capture is done, so a picture left
    // from an earlier share must go first. With the error code, a missing file raises nothing.
    std::filesystem::remove(path, ec);
    engine::ScreenCapture::CaptureScreenshot(kScreenshotFile);
    while (true) {
        // Tested before the time limit, so a file that appears during the last wait is still
        // shared. When time runs out, the routine ends without sharing.
        if (std::filesystem::exists(path, ec)) {
            ShareImage(subject, message, path.string());
            co_return;
        }
        if (engine::Time::unscaledTime() - started > kScreenshotWait)
            co_return;
        co_await engine::WaitForSecondsRealtime(kScreenshotPoll);
    }
}

void PromotionTool::DownloadImage(const std::string& url, TextureCallback callback, engine::GameObject* owner) {
    if (auto it = cacheImageTexture_.find(url); it != cacheImageTexture_.end()) {
        // A hit calls back before this method returns, so the caller must have its state ready
        // beforehand.
        callback(*it->second);
        return;
    }
    WebFileCache::Instance()->Download(
        url,
        [this, url, callback = std::move(callback), owner = engine::WeakRef(owner)](const std::string& bytes) {
            std::optional<engine::Picture> picture = engine::PictureDecoder::DecodeStill(bytes);
            // Bytes that do not decode leave no map entry and bring no callback, so a later
            // request goes to WebFileCache again.
            if (!picture)
                return;
            auto& texture = cacheImageTexture_[url];
            texture = TextureOf(std::make_shared<const engine::Picture>(std::move(*picture)), url);
            // Checked after the sprite is stored: if the owner is gone, its callback is skipped
            // but the picture still serves later requests.
            if (owner.Get())
                callback(*texture);
        },
        &gameObject());
}

void PromotionTool::DownloadGif(const std::string& url, GifCallback callback, engine::GameObject* owner) {
    if (auto it = cacheGifTexture_.find(url); it != cacheGifTexture_.end()) {
        callback(it->second);
        return;
    }
    WebFileCache::Instance()->Download(
        url,
        [this, url, callback = std::move(callback), owner = engine::WeakRef(owner)](const std::string& bytes) {
            std::optional<engine::Animation> animation = engine::PictureDecoder::DecodeGif(bytes);
            if (!animation)
                return;
            std::vector<GifFrame> frames;
            for (engine::AnimationFrame& f : animation->frames) {
                // gifTextures_ owns the sprites while the cached frames hold plain pointers to
                // them, so removing a sprite there would leave frames dangling.
                gifTextures_.push_back(TextureOf(std::move(f.picture), url));
                frames.push_back({gifTextures_.back().get(), f.delay});
            }
            const std::vector<GifFrame>& kept = cacheGifTexture_[url] = std::move(frames);
            if (owner.Get())
                callback(kept);
        },
        &gameObject());
}

}  // namespace larkspur::fennel::api
