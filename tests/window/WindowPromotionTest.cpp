// The map's cross-promotion button in the real window, its list and picture served by a local
// server: hidden until the GIF arrives, then looping its frames on the screen, and a click opens
// its link. With DEEPFOLD_SHOTS naming a folder, each frame shown leaves a PNG there.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/templates/QuitWindowTemplate.h"
#include "services/api/PromotionTool.h"
#include "services/api/Services.h"
#include "services/extensions/PromotionButton.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/PictureMaker.h"
#include "tests/window/WindowFixture.h"

namespace {

namespace fs = std::filesystem;
using larkspur::fennel::extensions::PromotionButton;

class WindowPromotionTest : public WindowFixture {
protected:
    void SetUp() override {
        fs::create_directories(temp_.Path() / "served");
        // Red for 0.3 s, then blue for 0.3 s, for ever.
        std::ofstream(temp_.Path() / "served" / "promo.gif", std::ios::binary)
            << testsupport::MakeGif(32, 32, {{1, 30, NO_TRANSPARENT_COLOR}, {3, 30, NO_TRANSPARENT_COLOR}});
        server_.emplace(temp_.Path() / "served");
        ASSERT_TRUE(server_->Running());
        const nlohmann::json list = nlohmann::json::array(
            {{{"name", "Other game"}, {"url", "https://other.example/"}, {"image", server_->Url("/files/promo.gif")}}});
        fs::create_directories(Profile());
        std::ofstream(Profile() / "remote-config.json")
            << nlohmann::json{{"PromotionButton", list.dump()}, {"DeveloperPageGoogle", "https://dev.example/"}}.dump();
        // The game's temporary-cache folder, where the promotion pictures are kept.
        setenv("XDG_CACHE_HOME", (temp_.Path() / "cache").c_str(), 1);
        WindowFixture::SetUp();
        engine::Application::SetUrlOpener(game_.Session().engine(), [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }

    // The colour drawn at the middle of the element, from the window's last frame.
    std::array<int, 3> ColourAt(const engine::UiElement& element) {
        auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(&game_.Session().engine().renderer());
        const engine::sdl::SdlRenderer::Picture frame = renderer->ReadPixels();
        const engine::sdl::SdlRenderer::Rect vp = renderer->viewport();
        const engine::Vector2 at = engine::Canvas::CanvasToScreenPoint(element.canvasPosition());
        const int x = vp.x + static_cast<int>(at.x), y = vp.y + vp.h - static_cast<int>(at.y);
        const std::uint8_t* px = &frame.rgba[static_cast<std::size_t>((y * frame.width + x) * 4)];
        return {px[0], px[1], px[2]};
    }

    std::optional<LocalWebServer> server_;
    std::vector<std::string> opened;
};

TEST_F(WindowPromotionTest, TheMapShowsTheLoopingGifAndAClickOpensItsLink) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    PromotionButton* button = engine::FindObjectOfType<PromotionButton>(true);
    ASSERT_NE(button, nullptr) << "the map has no promotion button";
    // The download runs in real time, the frames on the virtual clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!button->gameObject().activeSelf() && std::chrono::steady_clock::now() < deadline) {
        game_.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(button->gameObject().activeSelf()) << "the picture never came";

    // What the screen shows there, frame after frame for 1.2 s: red and blue by turns, 0.3 s each
    // (it may have begun before the map was reached).
    const engine::Image* image = button->image;
    const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
    std::vector<std::pair<std::array<int, 3>, int>> runs;  // colour, frames
    for (int f = 0; f < 72; ++f) {
        game_.StepFrame();
        const std::array<int, 3> c = ColourAt(*image);
        if (runs.empty() || runs.back().first != c) {
            runs.emplace_back(c, 0);
            Shot("promotion-" + std::to_string(runs.size()));
        }
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 4u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(runs[i].first == red || runs[i].first == blue);
        if (i > 0) {
            EXPECT_NE(runs[i].first, runs[i - 1].first);
        }
        if (i > 0 && i + 1 < runs.size()) {
            EXPECT_NEAR(runs[i].second, 18, 1) << "frames shown";
        }
    }

    ClickElement(image, "the promotion button");
    StepFor(0.1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://other.example/"}));
}

TEST_F(WindowPromotionTest, TheQuitWindowsMoreGamesButtonOpensTheDevelopersPage) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    engine::GameObject* back = engine::GameObject::Find("QuitButton");
    ASSERT_NE(back, nullptr);
    ClickElement(back->GetComponent<engine::Button>(), "the map's back button");
    StepFor(0.5);
    // The map has a more-games button of its own: this is the quit window's.
    engine::GameObject* quitWindow = engine::GameObject::Find(QuitWindowTemplate::kName);
    ASSERT_NE(quitWindow, nullptr);
    engine::GameObject* more = quitWindow->FindChild("Panel/MoreGamesButton");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetComponentInChildren<engine::Text>()->text(), "More games");
    Shot("quit-window");
    ClickElement(more->GetComponent<engine::Button>(), "the quit window's more-games button");
    StepFor(0.1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://dev.example/"}));
}

TEST_F(WindowPromotionTest, ASharedScreenIsKeptInThePicturesFolderAndTheScreenSaysWhere) {
    const fs::path pictures = temp_.Path() / "pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // The desktop services read the folder when made.
    larkspur::fennel::api::Services::Use(larkspur::fennel::api::ServiceKind::Desktop,
                                         {.profileDir = Profile(), .picturesDir = {}});
    larkspur::fennel::api::PromotionTool* tool = larkspur::fennel::api::PromotionTool::Instance();
    tool->Initialize();
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_NO_FATAL_FAILURE(ReachMap());

    tool->ShareCurrentScreen("Deepfold", "https://share.example/");
    ASSERT_TRUE(StepUntil([&] { return !tool->SharingScreen(); }, 1));
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(pictures))
        kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GT(fs::file_size(kept[0]), 1000u) << "a PNG of the whole screen";
    game_.StepFrame();
    engine::GameObject* notice = engine::GameObject::Find("ShareNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text(), "Screenshot saved to " + kept[0].string());
    Shot("share-notice");
}

}  // namespace
