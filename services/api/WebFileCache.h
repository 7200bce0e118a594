// Files from the web kept on disk, one per address, under the temporary-cache folder's
// "FennelCache"; a kept file is checked against the server's Last-Modified before it is used again.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "services/util/SingletonComponent.h"

namespace larkspur::fennel::api {

class WebFileCache : public util::SingletonComponent<WebFileCache> {
public:
    using BytesCallback = std::function<void(const std::string& bytes)>;

    // What one fetch came to.
    enum class Outcome : int { Download = 0, CacheHit = 1, Refreshed = 2, Failed = 3 };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string bytes;
        std::string error;  // of a failure
    };
    // "download", "cache hit", "refreshed", "failed".
    static std::string_view OutcomeName(Outcome outcome);

    static std::filesystem::path CacheDirPath();
    // The folder, and an empty ".nomedia" in it that keeps media scanners out.
    static void CreateCacheDirectory();
    // The SHA-1 of the address's UTF-8 bytes in 40 lower-case hex digits.
    static std::string UrlToKey(std::string_view url);
    static std::filesystem::path UrlToCachePath(std::string_view url);
    static bool HasCache(std::string_view url);
    static void DeleteCache(std::string_view url);
    // Every file of the folder, ".nomedia" included.
    static void ClearCache();

    // The file's bytes, from the cache or the web, to the callback while owner exists; a failure
    // is logged and never calls back.
    void Download(std::string url, BytesCallback callback, engine::GameObject* owner);
    // The same routine telling what happened, failures too; for tools.
    engine::Routine Fetch(std::string url, std::function<void(Result)> done);

private:
    // A failed transfer: the first is logged as an error, later ones quietly, so that a game
    // without a network logs one line.
    void LogTransferError(const std::string& url, const std::string& error);
    bool transferErrorLogged_ = false;
};

}  // namespace larkspur::fennel::api
