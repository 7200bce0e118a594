/*
 * Fetches files over HTTP and keeps each one on disk under a name hashed from its address. Fetch
 * does the work as a routine: a kept file is first checked with a HEAD request, then either read
 * from disk or downloaded and replaced. Each way through it hands exactly one Result to done,
 * failures included. Download is a thin layer over it that passes on the bytes of a success and
 * drops the rest.
 */
#include "services/api/WebFileCache.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "services/util/Crypto.h"

namespace larkspur::fennel::api {
namespace fs = std::filesystem;
namespace {

// None means the file could not be opened; an empty file gives an empty text and still counts as a
// hit.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Written beside the cache file and moved over it, so that a crash never leaves half a picture.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    const fs::path part = path.string() + ".part";
    {
        // The inner block closes the stream before the rename, so the file is not moved into place
        // while bytes still wait in the stream's buffer.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    return !ec;
}

// The file's last write time as UTC seconds.
std::optional<std::time_t> WriteTimeUtc(const fs::path& path) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    // The file clock may count from another epoch than the system clock, so its time is converted
    // before it can be compared with a server date.
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t)));
}

std::string HttpError(long code) { return "HTTP error " + std::to_string(code); }

}  // namespace

std::string_view WebFileCache::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Download: return "download";
        case Outcome::CacheHit: return "cache hit";
        case Outcome::Refreshed: return "refreshed";
        case Outcome::Failed: break;
    }
    return "failed";
}

fs::path WebFileCache::CacheDirPath() { return engine::Application::TemporaryCachePath() / "FennelCache"; }

void WebFileCache::CreateCacheDirectory() {
    // Errors are not reported here: without the folder the write that follows fails, and Fetch
    // logs that.
    std::error_code ec;
    fs::create_directories(CacheDirPath(), ec);
    const fs::path nomedia = CacheDirPath() / ".nomedia";
    if (!fs::exists(nomedia, ec))
        std::ofstream(nomedia, std::ios::binary);
}

// A hash has a fixed length and no slashes, so an address of whatever length fits as a file name.
// Addresses that differ only in their query, such as "x.png?v=1" and "x.png?v=2", are kept as two
// files.
std::string WebFileCache::UrlToKey(std::string_view url) { return util::Crypto::ComputeSHA1String(url); }

fs::path WebFileCache::UrlToCachePath(std::string_view url) { return CacheDirPath() / UrlToKey(url); }

bool WebFileCache::HasCache(std::string_view url) {
    std::error_code ec;
    return fs::is_regular_file(UrlToCachePath(url), ec);
}

void WebFileCache::DeleteCache(std::string_view url) {
    std::error_code ec;
    fs::remove(UrlToCachePath(url), ec);
}

void WebFileCache::ClearCache() {
    std::error_code ec;
    // The folder itself stays, and a missing one counts as empty. The next successful download
    // puts ".nomedia" back through CreateCacheDirectory.
    for (const fs::directory_entry& e : fs::directory_iterator(CacheDirPath(), ec))
        fs::remove_all(e.path(), ec);
}

void WebFileCache::LogTransferError(const std::string& url, const std::string& error) {
    // Once set, the flag stays set and later transfer errors write nothing here; their text still
    // reaches done in the Result.
    if (transferErrorLogged_)
        return;
    transferErrorLogged_ = true;
    engine::Debug::LogError("WebFileCache: " + url + " : " + error);
}

void WebFileCache::Download(std::string url, BytesCallback callback, engine::GameObject* owner) {
    // The owner is held weakly and looked up only when the result is in, because it may be
    // destroyed while the transfer runs.
    StartRoutine(Fetch(std::move(url), [callback = std::move(callback), owner = engine::WeakRef(owner)](Result r) {
        if (r.outcome != Outcome::Failed && owner.Get())
            callback(r.bytes);
    }));
}

engine::Routine WebFileCache::Fetch(std::string url, std::function<void(Result)> done) {
    const fs::path cachePath = UrlToCachePath(url);
    std::error_code ec;
    bool hit = fs::is_regular_file(cachePath, ec);
    bool stale = false;
    if (hit) {
        auto head = engine::WebRequest::Head(url);
        co_await head->Done();
        const engine::WebResponse& r = head->response();
        // A check that fails is not a miss: without a network, or on a 404, hit stays true and the
        // kept file is used.
        if (r.NetworkError() || r.responseCode < 200 || r.responseCode >= 300) {
            engine::Debug::Log(r.NetworkError() ? r.error : HttpError(r.responseCode));
        } else if (const std::string lastModified = r.GetResponseHeader("Last-Modified"); !lastModified.empty()) {
            const auto serverTime = engine::WebResponse::ParseHttpDate(lastModified);
            const auto fileTime = WriteTimeUtc(cachePath);
            // The file's time is when it was stored, not the server's date for it. Only a strictly
            // later server time makes it stale: stored at second 1000, a change at 1000 keeps it
            // and one at 1001 fetches it again. A missing or unreadable date keeps it too.
            if (serverTime && fileTime && *serverTime > *fileTime) {
                engine::Debug::Log("Old file cached : " + url);
                hit = false;
                stale = true;
            }
        }
    }
    if (hit) {
        engine::Debug::Log("Cache Hit : " + url);
        if (std::optional<std::string> bytes = ReadFile(cachePath)) {
            done({Outcome::CacheHit, std::move(*bytes), {}});
            co_return;
        }
        // Gone or unreadable since it was found: fetched again below.
    }

    engine::Debug::Log("Download : " + url);
    auto get = engine::WebRequest::Get(url);
    co_await get->Done();
    const engine::WebResponse& r = get->response();
    if (r.NetworkError()) {
        LogTransferError(url, r.error);
        done({Outcome::Failed, {}, r.error});
        co_return;
    }
    // Stricter than the check above, which takes 200 to 299. A refresh that fails leaves the old
    // file in place, so the next fetch checks it again.
    if (r.responseCode != 200) {
        engine::Debug::LogWarning("WebFileCache: " + url + " : " + HttpError(r.responseCode));
        done({Outcome::Failed, {}, HttpError(r.responseCode)});
        co_return;
    }
    CreateCacheDirectory();
    // Failing to keep the file does not fail the fetch, since the bytes are handed over from
    // memory.
    if (!WriteFile(cachePath, r.body))
        engine::Debug::LogWarning("WebFileCache: could not keep " + url + " in " + cachePath.string());
    done({stale ? Outcome::Refreshed : Outcome::Download, r.body, {}});
}

}  // namespace larkspur::fennel::api
