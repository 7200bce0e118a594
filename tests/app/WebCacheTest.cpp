// deepfold-cli web-cache get against a local server: what happened, where the file is, exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/Cli.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalWebServer.h"

namespace {

// The cases share one cache folder and run in order, so each sees what earlier ones left there.
// The second request for the same URL can be a cache hit only because the first stored the file.
TEST(WebCacheTest, GetTellsWhatHappenedAndWhereTheFileIs) {
    testsupport::TempFolder served("served"), cache("cache");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the server starts.
    std::ofstream(served.Path() / "promo.png", std::ios::binary) << "bytes";
    LocalWebServer server(served.Path());
    ASSERT_TRUE(server.Running());
    const std::string promo = server.Url("/files/promo.png");
    struct Case {
        std::string url;
        int exit;
        const char* result;
        bool kept;
    };
    const Case cases[] = {
        {promo, 0, "download", true},
        {promo, 0, "cache hit", true},
        {server.Url("/missing"), 1, "failed", false},
        {server.Url("/to-file"), 1, "failed", false},
        {"file:///etc/hostname", 1, "failed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::ostringstream out, err;
        EXPECT_EQ(cli::Run({"web-cache", "get", c.url, "--cache", cache.Path().string()}, out, err), c.exit);
        // With exceptions off, bad JSON yields a discarded value that is not an object, so the
        // next assertion fails and prints the raw output instead of throwing.
        const auto line = nlohmann::json::parse(out.str(), nullptr, false);
        ASSERT_TRUE(line.is_object()) << out.str();
        EXPECT_EQ(line.value("url", ""), c.url);
        EXPECT_EQ(line.value("result", ""), c.result);
        EXPECT_EQ(line.contains("error"), c.exit != 0);
        // The path is reported for failures too: it names where the file would be, and only the
        // existence check differs.
        const std::filesystem::path path = line.value("path", "");
        EXPECT_EQ(path.parent_path(), cache.Path() / "FennelCache");
        EXPECT_EQ(path.filename().string().size(), 40u);
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
    }
    // A missing URL is a usage error with status 2, distinct from the 1 of a failed download.
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run({"web-cache", "get"}, out, err), 2);
    EXPECT_NE(err.str().find("URL"), std::string::npos) << err.str();
}

}  // namespace
