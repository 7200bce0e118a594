// The promotion tool: store pages and shares through each kind of bridge, screenshots, and
// pictures downloaded, decoded and kept for the run.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RecordingNativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "services/api/FennelSDK.h"
#include "services/api/PromotionTool.h"
#include "services/api/WebFileCache.h"
#include "tests/services/WebFixture.h"
#include "tests/support/PictureMaker.h"

namespace fennel_test {
namespace {

namespace fs = std::filesystem;
using namespace larkspur::fennel;
using api::PromotionTool;
using Kind = NativeCall::Kind;

// Starts the services of a chosen kind and records the addresses handed to the opener instead of
// opening them.
class PromotionToolTest : public WebTest {
protected:
    // The services of that kind, started with these remote values.
    PromotionTool& Start(api::ServiceKind kind, common::Dictionary remote, api::ServiceOptions options = {}) {
        // The kind is chosen before Initialize, which starts the services with the remote values.
        // A test may call Start again to replace them, as the address test does.
        api::UseServices(kind, std::move(options));
        api::FennelSDK::Initialize(true, std::move(remote));
        engine::Application::SetUrlOpener(runner.engine(), [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        return *PromotionTool::Instance();
    }

    std::vector<std::string> opened;
};

TEST_F(PromotionToolTest, OnAndroidEachCallGoesToTheStaticMethodOfThePlatformClass) {
    auto native = std::make_shared<RecordingNativeBridge>();
    // A null that still carries its Java class, so the expected arguments can tell a missing
    // string from an empty one.
    const NativeObject nullText{kNoHandle, "java.lang.String"};
    struct Case {
        const char* what;
        std::string developerPage;
        std::function<void(PromotionTool&)> call;
        const char* method;
        NativeArgs args;
    };
    // An empty developer page is passed on as null, not as an empty string. A message without a
    // picture uses the same shareImage method as a picture does, with null in place of the path.
    const Case cases[] = {
        {"rating page", "", [](PromotionTool& t) { t.OpenStoreAppPage(true); }, "openStoreAppPage", {true}},
        {"developer page", "https://dev/", [](PromotionTool& t) { t.OpenStoreDeveloperPage(); },
         "openStoreDeveloperPage", {std::string("https://dev/")}},
        {"no developer page", "", [](PromotionTool& t) { t.OpenStoreDeveloperPage(); }, "openStoreDeveloperPage",
         {nullText}},
        {"message", "", [](PromotionTool& t) { t.ShareMessage("Deepfold", "https://share/"); }, "shareImage",
         {std::string("Deepfold"), std::string("https://share/"), nullText}},
        {"picture", "", [](PromotionTool& t) { t.ShareImage("s", "m", "/tmp/shot.png"); }, "shareImage",
         {std::string("s"), std::string("m"), std::string("/tmp/shot.png")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromotionTool& tool = Start(api::ServiceKind::Android, {}, {.nativeBridge = native});
        // Set after Start, so the address must be read when the page is opened and not remembered
        // from the start.
        native->strings["getRemoteConfigString/DeveloperPageGoogle"] = c.developerPage;
        native->calls.clear();
        c.call(tool);
        // After the remote configuration's answer, where one is read.
        std::vector<NativeCall> calls = native->calls;
        std::erase_if(calls, [](const NativeCall& n) { return n.name == "getRemoteConfigString"; });
        // Three calls make up one use of the platform class: find it, call the static method,
        // release it. The entries are read by index below, so any other number ends the test.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].kind, Kind::FindClass);
        EXPECT_EQ(calls[0].name, "com.larkspur.fennel.PromotionTool");
        EXPECT_EQ(calls[1].kind, Kind::CallStatic);
        EXPECT_EQ(calls[1].target, calls[0].result);
        EXPECT_EQ(calls[1].name, c.method);
        EXPECT_EQ(calls[1].returns, "void");
        EXPECT_EQ(calls[1].args, c.args);
        EXPECT_EQ(calls[2].kind, Kind::Release);
        // The handle released is the one that was found, so no class reference stays held after
        // the call.
        EXPECT_EQ(calls[2].target, calls[0].result);
    }
}

TEST_F(PromotionToolTest, OnTheDesktopPagesOpenInTheBrowserAndOnlyWebAddresses) {
    PromotionTool& tool = Start(api::ServiceKind::Desktop,
                                {{"ShareUrl", std::string("https://deepfold.example/play")},
                                 {"DeveloperPageGoogle", std::string("https://dev.example/")}},
                                {.profileDir = cacheRoot_.Path()});
    // On the desktop the developer page opens DeveloperPageGoogle, and the app's own store page
    // opens ShareUrl.
    tool.OpenStoreDeveloperPage();
    tool.OpenStoreAppPage(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://dev.example/", "https://deepfold.example/play"}));

    // Only full web addresses may pass. The list has other schemes, text that a command line would
    // read as an option, an empty address, and one with a single slash after the colon.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://x/", "", "http:/x"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(engine::Application::OpenURL(refused));
    }
    EXPECT_EQ(opened.size(), 2u) << "a refused address never reaches the opener";

    // A developer page that is not a web address: one line, nothing opened.
    Start(api::ServiceKind::Desktop, {{"DeveloperPageGoogle", std::string("intent://store")}},
          {.profileDir = cacheRoot_.Path()});
    // Opened after the services have started, so the one warning counted below belongs to the
    // refused page.
    engine::DebugLogCapture log;
    PromotionTool::Instance()->OpenStoreDeveloperPage();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
}

TEST_F(PromotionToolTest, TheScreenIsSharedOnceItsPictureIsWrittenOrDroppedAfterFiveSeconds) {
    testsupport::TempFolder pictures;
    engine::Application::SetPersistentDataPath(cacheRoot_.Path());
    engine::Resources::SetDataFolder(std::string(DEEPFOLD_SOURCE_DIR) + "/data");  // the notice's words
    PromotionTool& tool = Start(api::ServiceKind::Desktop, {}, {.profileDir = cacheRoot_.Path(), .picturesDir = pictures.Path()});

    tool.ShareCurrentScreen("Deepfold", "https://share/");
    // Only one share can wait at a time; the second call leaves no request of its own, as the
    // single path below shows.
    tool.ShareCurrentScreen("again", "ignored while the first waits");
    // The test stands in for the renderer: it takes the waiting requests and writes the file
    // itself further down.
    const std::vector<fs::path> asked = engine::ScreenCapture::TakeRequests(runner.engine());
    ASSERT_EQ(asked, (std::vector<fs::path>{cacheRoot_.Path() / "screenshot.png"}));
    runner.RunFor(0.5);
    // Half a second has passed without a file, so the share must still be waiting rather than
    // finished or dropped.
    EXPECT_TRUE(tool.SharingScreen());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the next frame looks for it.
    std::ofstream(asked[0], std::ios::binary) << "png";  // what the renderer does after drawing
    engine::DebugLogCapture log;
    runner.RunFor(0.15);
    EXPECT_FALSE(tool.SharingScreen());
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(pictures.Path()))
        kept.push_back(e.path());
    // The picture ends up in the pictures folder. Its name is not fixed here, only that there is
    // one file and that it is a png; the log line and the notice must both give its actual path.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_EQ(Lines(log, engine::LogLevel::Info), (std::vector<std::string>{"Screenshot saved to " + kept[0].string()}));
    // And the screen says so, in the services' own words, for a few seconds.
    engine::GameObject* notice = engine::GameObject::Find("ShareNotice");
    ASSERT_NE(notice, nullptr);
    runner.RunFrames(1);
    EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text(), "Screenshot saved to " + kept[0].string());
    // The notice takes itself away; after 3.1 more seconds its object must be gone.
    runner.RunFor(3.1);
    EXPECT_EQ(engine::GameObject::Find("ShareNotice"), nullptr);

    // Headless, no picture is ever drawn: the share is dropped.
    fs::remove(kept[0]);
    tool.ShareCurrentScreen("Deepfold", "https://share/");
    // The wait is checked from both sides of the limit: still sharing at 4.9 s, dropped by 5.2 s.
    // That it is still waiting at 4.9 s also shows that the first share's picture was not taken
    // for the new one.
    runner.RunFor(4.9);
    EXPECT_TRUE(tool.SharingScreen());
    runner.RunFor(0.3);
    EXPECT_FALSE(tool.SharingScreen());
    EXPECT_TRUE(fs::is_empty(pictures.Path()));
}

TEST_F(PromotionToolTest, PicturesAreDecodedOnceAndKeptForTheRun) {
    ASSERT_TRUE(server_.Running());
    served_.Write("promo.gif", testsupport::MakeGif(6, 4, {{1, 10, NO_TRANSPARENT_COLOR}, {3, 30, NO_TRANSPARENT_COLOR}}));
    // It begins like a GIF but has no valid content, so the download succeeds and only the
    // decoding fails.
    served_.Write("broken.gif", "GIF89a broken");
    served_.Write("promo.png", testsupport::MakePng(3, 2, 0, 255, 0));
    PromotionTool& tool = Start(api::ServiceKind::Dummy, {});
    engine::GameObject* owner = engine::GameObject::Create("Owner");

    std::vector<PromotionTool::GifFrame> frames;
    tool.DownloadGif(server_.Url("/files/promo.gif"), [&](const auto& f) { frames = f; }, owner);
    ASSERT_TRUE(RunUntil([&] { return !frames.empty(); }));
    ASSERT_EQ(frames.size(), 2u);
    // The delays 10 and 30 are hundredths of a second in the file and seconds here.
    EXPECT_DOUBLE_EQ(frames[0].delay, 0.1);
    EXPECT_DOUBLE_EQ(frames[1].delay, 0.3);
    EXPECT_EQ(frames[1].texture->width, 6);
    ASSERT_TRUE(frames[1].texture->pixels);
    // The bytes run red, green, blue, alpha, so index 2 is the blue of the first pixel.
    EXPECT_EQ(frames[1].texture->pixels->rgba[2], 255) << "the second frame is blue";

    // The second time from memory, before any frame passes.
    std::vector<PromotionTool::GifFrame> again;
    tool.DownloadGif(server_.Url("/files/promo.gif"), [&](const auto& f) { again = f; }, owner);
    // No frame is run in between, so the callback must have been called inside DownloadGif itself.
    ASSERT_EQ(again.size(), 2u);
    // The same texture as the first time, which shows that the file was not decoded again.
    EXPECT_EQ(again[0].texture, frames[0].texture);

    // A caller gone meanwhile gets nothing, though the picture is kept; a picture that does not
    // decode gives nothing and is not kept.
    bool called = false;
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    const std::string png = server_.Url("/files/promo.png"), broken = server_.Url("/files/broken.gif");
    tool.DownloadImage(png, [&](const engine::Sprite&) { called = true; }, gone);
    tool.DownloadGif(broken, [&](const auto&) { called = true; }, owner);
    gone->Destroy();
    // Waits until the bytes of both files are in the web cache, so that the checks below do not
    // pass merely because a download was still under way.
    EXPECT_TRUE(RunUntil([&] { return api::WebFileCache::HasCache(png) && api::WebFileCache::HasCache(broken); }));
    // Gives a late callback a few frames to arrive before the test states that none did.
    runner.RunFrames(3);
    EXPECT_FALSE(called);
    const engine::Sprite* still = nullptr;
    tool.DownloadImage(png, [&](const engine::Sprite& t) { still = &t; }, owner);
    ASSERT_NE(still, nullptr) << "kept from the first download";
    EXPECT_EQ(still->width, 3);
    // The file's bytes are in the web cache by now, but no decoded picture was kept, so there is
    // nothing to hand over within the call.
    tool.DownloadGif(broken, [&](const auto&) { called = true; }, owner);
    EXPECT_FALSE(called) << "not kept: it is fetched again";
}

}  // namespace
}  // namespace fennel_test
