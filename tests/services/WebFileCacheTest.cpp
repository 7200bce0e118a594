// The web file cache against a local server: downloads, hits, Last-Modified refreshes and failures.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/WebRequest.h"
#include "services/api/WebFileCache.h"
#include "tests/services/WebFixture.h"

namespace fennel_test {
namespace {

namespace fs = std::filesystem;
using larkspur::fennel::api::WebFileCache;
using Outcome = WebFileCache::Outcome;

constexpr std::time_t kServerLastModified = 1577836800;  // Wed, 01 Jan 2020 00:00:00 GMT

class WebFileCacheTest : public WebTest {
protected:
    // The base class has made the folder and the server by now, so the file can be written
    // straight into what is served.
    WebFileCacheTest() { served_.Write("promo.png", "picture bytes"); }

    // Runs one fetch to its end by stepping frames until the callback delivers a result. A timeout
    // is a non-fatal failure that returns a default Result, so the caller's own checks still run.
    WebFileCache::Result Fetch(const std::string& url) {
        std::optional<WebFileCache::Result> result;
        WebFileCache* cache = WebFileCache::Instance();
        cache->StartRoutine(cache->Fetch(url, [&](WebFileCache::Result r) { result = std::move(r); }));
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); })) << url;
        return result.value_or(WebFileCache::Result{});
    }
};

void SetWriteTimeUtc(const fs::path& file, std::time_t utc) {
    // The file clock may count from another epoch than the system clock, so the time is converted
    // rather than copied. No time zone enters into it.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(utc)));
}

TEST_F(WebFileCacheTest, CacheFilesAreNamedByTheSha1OfTheAddress) {
    // The key is 40 hex digits without the address's ".gif", so slashes and colons in an address
    // never reach the file name.
    EXPECT_EQ(WebFileCache::UrlToKey("https://example.com/promo/a.gif"), "21fa7cdd6b7c4a675a9f0e36392fd186582e957e");
    EXPECT_EQ(WebFileCache::UrlToCachePath("https://example.com/promo/a.gif"),
              cacheRoot_.Path() / "FennelCache" / "21fa7cdd6b7c4a675a9f0e36392fd186582e957e");
}

TEST_F(WebFileCacheTest, DownloadsOnceThenServesFromDiskUntilTheServerHasANewerFile) {
    ASSERT_TRUE(server_.Running());
    const std::string url = server_.Url("/files/promo.png");

    const WebFileCache::Result first = Fetch(url);
    EXPECT_EQ(first.outcome, Outcome::Download) << first.error;
    EXPECT_EQ(first.bytes, "picture bytes");
    EXPECT_TRUE(WebFileCache::HasCache(url));
    EXPECT_TRUE(fs::exists(WebFileCache::CacheDirPath() / ".nomedia"));

    // Written just now, so later than the server's 2020 file.
    served_.Write("promo.png", "changed on the server");
    // Still a hit although the served text has changed: the times decide, not the contents.
    EXPECT_EQ(Fetch(url).outcome, Outcome::CacheHit);

    // The file's time against the server's, both in UTC, wherever the player lives.
    const char* savedTz = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv pointed to.
    const std::string tz = savedTz ? savedTz : "";
    // The offset is far larger than the one hour used below, so mixing local time with UTC would
    // flip a case. Adding 14 hours turns -1 h into +13 h, a false hit; subtracting them turns +1 h
    // into -13 h, a false refresh.
    setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14
    tzset();
    struct Case {
        std::time_t fileTime;
        Outcome outcome;
        const char* bytes;
    };
    // The hit must come first, as it expects the old bytes that the refresh then replaces.
    for (const Case& c : {Case{kServerLastModified + 3600, Outcome::CacheHit, "picture bytes"},
                          Case{kServerLastModified - 3600, Outcome::Refreshed, "changed on the server"}}) {
        SCOPED_TRACE(c.fileTime - kServerLastModified);
        SetWriteTimeUtc(WebFileCache::UrlToCachePath(url), c.fileTime);
        const WebFileCache::Result r = Fetch(url);
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(r.bytes, c.bytes);
    }
    // The pointer is only tested for null here, so a variable that was unset is removed again
    // instead of being left as an empty one.
    if (savedTz)
        setenv("TZ", tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(Fetch(url).outcome, Outcome::CacheHit) << "the refreshed file is the new one";
}

TEST_F(WebFileCacheTest, FailuresStoreNothingAndNeverCallBack) {
    ASSERT_TRUE(server_.Running());
    // Keeps the hanging request short, well inside the 10 s that RunUntil waits.
    engine::WebRequest::SetLimits(runner.engine(), {.timeoutMs = 400, .connectTimeoutMs = 400});
    struct Case {
        const char* path;
        const char* error;  // a part of the error text
    };
    // The last text leaves out its first letter so that it matches both "Protocol" and "protocol".
    for (const Case& c : {Case{"/missing", "HTTP error 404"}, Case{"/hang", "timed out"},
                          Case{"/to-file", "rotocol"}}) {
        SCOPED_TRACE(c.path);
        const std::string url = server_.Url(c.path);
        const WebFileCache::Result r = Fetch(url);
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_FALSE(WebFileCache::HasCache(url));

        bool called = false;
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        WebFileCache::Instance()->Download(url, [&](const std::string&) { called = true; }, owner);
        runner.RunFrames(1);
        EXPECT_FALSE(called);
    }
}

TEST_F(WebFileCacheTest, AFailedCheckKeepsTheCachedFile) {
    // Nothing listens on port 1: the HEAD fails, the file kept from before is used.
    const std::string url = "http://127.0.0.1:1/promo.png";
    // Opening a file for writing does not create its folder, so the folder has to be there first.
    WebFileCache::CreateCacheDirectory();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the fetch looks for them.
    std::ofstream(WebFileCache::UrlToCachePath(url), std::ios::binary) << "kept";
    engine::DebugLogCapture log;
    const WebFileCache::Result r = Fetch(url);
    EXPECT_EQ(r.outcome, Outcome::CacheHit);
    EXPECT_EQ(r.bytes, "kept");
    EXPECT_TRUE(Lines(log, engine::LogLevel::Error).empty());
}

TEST_F(WebFileCacheTest, ACallerGoneBeforeTheAnswerGetsNoCallbackButTheFileIsKept) {
    ASSERT_TRUE(server_.Running());
    const std::string url = server_.Url("/files/promo.png");
    // The two callbacks add different amounts: 100 for the destroyed owner, 1 for the living one
    // if its bytes are right. A final 1 therefore proves both halves, while 101 would mean that
    // both were called.
    int calls = 0;
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::GameObject* here = engine::GameObject::Create("Here");
    WebFileCache::Instance()->Download(url, [&](const std::string&) { calls += 100; }, gone);
    WebFileCache::Instance()->Download(url, [&](const std::string& bytes) { calls += bytes == "picture bytes"; }, here);
    // No frame has been stepped since the downloads began, so the owner is gone before an answer
    // can be handled.
    gone->Destroy();
    EXPECT_TRUE(RunUntil([&] { return calls > 0; }));
    // Gives a late callback two more frames to show itself before the count is checked.
    runner.RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(WebFileCache::HasCache(url));
}

TEST_F(WebFileCacheTest, WithoutANetworkOneLineIsLogged) {
    engine::DebugLogCapture log;
    // The fetches run one after another, each to its end, so the single error line has to be
    // remembered across separate requests.
    for (const char* url : {"http://127.0.0.1:1/a.gif", "http://127.0.0.1:1/b.gif", "http://127.0.0.1:1/c.png"})
        EXPECT_EQ(Fetch(url).outcome, Outcome::Failed);
    EXPECT_EQ(Lines(log, engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Lines(log, engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace fennel_test
