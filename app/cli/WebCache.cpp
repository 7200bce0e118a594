// deepfold-cli web-cache: fetch an address through the game's web file cache, for testers.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/cli/Commands.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Application.h"
#include "services/api/WebFileCache.h"

namespace cli {
namespace {

using larkspur::fennel::api::WebFileCache;

constexpr const char* kHelp = R"(usage: deepfold-cli web-cache SUB-COMMAND [OPTIONS]

The game's cache of files from the web (promotion pictures): one file per
address, named by the SHA-1 of the address, in FennelCache under the
temporary-cache folder.

sub-commands:
  get URL     fetch through the cache and tell what happened

`deepfold-cli web-cache SUB-COMMAND --help` tells more about one.
)";

constexpr const char* kGetHelp = R"(usage: deepfold-cli web-cache get URL [--cache DIR]

Fetches an http or https address as the game does: a file already in the
cache is checked with a HEAD request and used unless the server's
Last-Modified is later than the file; otherwise it is downloaded, and kept
only when the server answers 200. Prints one JSON line:
  {"url":URL,"path":the cache file,"result":"download" | "cache hit" | "refreshed"}
or, on failure, "result":"failed" with "error" telling why.

options:
  --cache DIR   the temporary-cache folder (default: the player's own,
                ~/.cache/deepfold); the files go to DIR/FennelCache

exit status: 0 fetched, 1 the fetch failed, 2 bad arguments
)";

// Runs the game's own fetch as a routine on a headless engine, steps frames until its callback
// delivers a result, and prints that result as one JSON line. A failure is told twice, in the JSON
// for programs and on `err` for people.
int RunGet(const Args& args, std::ostream& out, std::ostream& err) {
    const std::string url = args.Operands(std::vector<const char*>{"--cache"}).at(0);
    engine::HeadlessRunner runner;
    // Put back when done, for a caller that runs more than this command.
    struct CacheFolder {
        // Read when `restore` is built, so that has to come before SetTemporaryCachePath below, or
        // the new folder would be saved as the old one. Declared after the runner, `restore` is
        // destroyed before it, on each way out.
        std::filesystem::path saved = engine::Application::TemporaryCachePath();
        ~CacheFolder() { engine::Application::SetTemporaryCachePath(saved); }
    } restore;
    if (auto dir = args.Option("--cache"))
        engine::Application::SetTemporaryCachePath(*dir);
    // The cache's own lines are for the game's log; the answer is the JSON line.
    engine::DebugLogCapture quiet;
    // The callback writes here by reference. The loop does not leave before it is filled, so the
    // variable outlives the call that sets it.
    std::optional<WebFileCache::Result> result;
    WebFileCache::Instance()->StartRoutine(
        WebFileCache::Instance()->Fetch(url, [&](WebFileCache::Result r) { result = std::move(r); }));
    // The transfer's own time-out ends the wait.
    while (!result) {
        // The routine advances with the frames, so the fetch needs these steps to finish; the
        // short sleep keeps the wait from taking up a whole core.
        runner.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An ordered_json keeps the keys as inserted: url, path, result, then error, which is present
    // only after a failure.
    nlohmann::ordered_json line{{"url", url},
                                {"path", WebFileCache::UrlToCachePath(url).string()},
                                {"result", WebFileCache::OutcomeName(result->outcome)}};
    if (result->outcome == WebFileCache::Outcome::Failed)
        line["error"] = result->error;
    // An indent of -1 keeps the output on one line. The replace handler swaps bytes that are not
    // valid UTF-8 for a replacement character, where the default would throw, for instance on an
    // odd URL from the command line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (result->outcome == WebFileCache::Outcome::Failed) {
        err << "deepfold-cli web-cache get: " << result->error << "\n";
        return kExitProblems;
    }
    return kExitOk;
}

const Command kGet{"get", "fetch an address through the cache", kGetHelp, &RunGet, {"--cache"}, {}, {"URL"}};

}  // namespace

// Has no function of its own, only the list of sub-commands; a new one is added beside kGet and in
// the help.
const Command kWebCacheCommand{"web-cache", "fetch through the game's web file cache", kHelp, nullptr, {}, {}, {},
                               {&kGet}};

}  // namespace cli
