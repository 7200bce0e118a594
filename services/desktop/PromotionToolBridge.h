// Store pages and sharing on a computer: pages open in the desktop's browser (web addresses only);
// a shared picture is copied into the player's pictures folder and the game says where it went.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "services/common/IPromotionToolBridge.h"

namespace larkspur::fennel::desktop {

class PromotionToolBridge final : public common::IPromotionToolBridge {
public:
    // The game's page: the game has no store page of its own on a computer, so its share link.
    using AppPage = std::function<std::string()>;

    PromotionToolBridge(AppPage appPage, std::filesystem::path picturesFolder)
        : appPage_(std::move(appPage)), pictures_(std::move(picturesFolder)) {}

    // $XDG_PICTURES_DIR, else ~/Pictures, else the working folder.
    static std::filesystem::path DefaultPicturesFolder();

    void OpenStoreAppPage(bool rating) override;
    void OpenStoreDeveloperPage(const std::optional<std::string>& address) override;
    // With a picture, a notice on the screen and one line "Screenshot saved to PATH" say where the
    // copy went.
    void ShareImage(const std::string& subject, const std::string& message,
                    const std::optional<std::string>& imagePath) override;

private:
    void Open(const std::string& what, const std::string& url);

    AppPage appPage_;
    std::filesystem::path pictures_;
};

}  // namespace larkspur::fennel::desktop
