// The libcurl transport: the only code that includes curl. libcurl and the thirty-odd libraries
// behind it are loaded on the first transfer, so that a program that never downloads does not pay
// for them at start-up.
#include <atomic>
#include <mutex>
#include <string>

#include <curl/curl.h>

#include "engine/core/Debug.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

// The calls made of libcurl, found in it once per process; null members when it cannot be loaded.
struct Curl {
    // The signatures must match libcurl's own, since these pointers are called without its
    // prototypes being checked against the loaded library.
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    time_t (*getdate)(const char*, const time_t*) = nullptr;
    std::string error;  // why it is not loaded

    bool ok() const { return error.empty(); }
};

// The function-local static makes the first caller do the loading while callers on other threads
// wait for it. A failure is kept like a success: it is logged once, never retried, and each later
// transfer gets the same error text.
const Curl& LoadCurl() {
    static const Curl curl = [] {
        Curl c;
        SharedLibrary lib({"libcurl.so.4", "libcurl.so"});
        lib.Find(c.global_init, "curl_global_init");
        lib.Find(c.easy_init, "curl_easy_init");
        lib.Find(c.easy_setopt, "curl_easy_setopt");
        lib.Find(c.easy_perform, "curl_easy_perform");
        lib.Find(c.easy_getinfo, "curl_easy_getinfo");
        lib.Find(c.easy_cleanup, "curl_easy_cleanup");
        lib.Find(c.easy_strerror, "curl_easy_strerror");
        lib.Find(c.getdate, "curl_getdate");
        // The fixed prefix keeps the error non-empty whatever the library reports, and ok() tests
        // just that.
        if (!lib.ok())
            c.error = "libcurl " + lib.error();
        // Must run before any easy_init; inside the initializer it runs once, before any caller
        // sees the table.
        if (c.ok())
            c.global_init(CURL_GLOBAL_DEFAULT);  // libcurl's own process-wide start-up
        else
            Debug::LogError("Downloads: " + c.error);
        return c;
    }();
    return curl;
}

// What the callbacks share with Perform, handed to them as their user pointer. It lives on
// Perform's stack, which is enough because easy_perform returns only after the last callback. The
// two pointers are borrowed.
struct Transfer {
    const WebLimits* limits;
    const std::atomic<bool>* aborted;
    WebResponse response;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 1000 and 900
    // bytes held, a chunk of 100 is kept and one of 101 is refused.
    if (t.response.body.size() + n > t.limits->maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // ends the transfer
    }
    t.response.body.append(data, n);
    return n;
}

// Each answer of a redirect chain starts with its status line; only the last one's headers stay.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    // libcurl passes one header line per call, with its line ending and without a terminating
    // zero, hence the view with an explicit length.
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // "Content-Type: text/html" becomes the pair "Content-Type" and "text/html". Repeated
        // names are all kept, in order of arrival; a line without a colon, such as the blank one
        // ending the headers, is skipped.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Skipped lines must be reported as consumed too, since any other count makes libcurl fail the
    // transfer.
    return n;
}

// A non-zero result makes libcurl stop. It asks repeatedly during a transfer, so an abort takes
// effect at the next call rather than at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->aborted->load() ? 1 : 0;
}

class CurlTransport final : public WebTransport {
public:
    // Blocks until the transfer ends, using a new handle each time. Only a failed transfer sets
    // the error: a 404 is a completed one, with its code and body returned.
    WebResponse Perform(Method method, const std::string& url, const WebLimits& limits) override {
        Transfer t{&limits, &aborted_, {}};
        const Curl& lib = LoadCurl();
        if (!lib.ok()) {
            t.response.error = lib.error;
            return t.response;
        }
        CURL* curl = lib.easy_init();
        if (!curl) {
            t.response.error = "could not start a transfer";
            return t.response;
        }
        // Zeroed so that an empty first character later means libcurl wrote no details.
        char errorText[CURL_ERROR_SIZE] = {};
        lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Nothing but the web, also where a redirect points.
        lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // easy_setopt is variadic and converts nothing, so a number must be passed in exactly the
        // type libcurl reads, here long.
        lib.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
        lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        // Refuses early when the server announces its size; OnBody covers answers that announce
        // none.
        lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: time-outs without SIGALRM
        lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        lib.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        lib.easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
        lib.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
        lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // Progress calls are off by default, and without them Abort() would not be noticed.
        lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (method == Method::Head)
            lib.easy_setopt(curl, CURLOPT_NOBODY, 1L);

        const CURLcode code = lib.easy_perform(curl);
        // Has to be read before the handle is cleaned up; it stays 0 when no answer arrived.
        lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.response.responseCode);
        lib.easy_cleanup(curl);
        if (code != CURLE_OK) {
            // The reasons known here come first, because libcurl would describe a stop made by a
            // callback only in general terms. Its detailed text is next, and the generic one for
            // the code is last.
            t.response.error = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? "the answer is larger than allowed"
                               : aborted_                                    ? "aborted"
                               : errorText[0]                                ? errorText
                                                                             : lib.easy_strerror(code);
            // A partial body must not pass for a whole one; headers and response code stay.
            t.response.body.clear();
        }
        return t.response;
    }

    // May be called from another thread while Perform runs. Nothing resets the flag, so it also
    // stops later transfers of this object.
    void Abort() override { aborted_ = true; }

private:
    std::atomic<bool> aborted_ = false;
};

}  // namespace

std::unique_ptr<WebTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

// "Sun, 06 Nov 1994 08:49:37 GMT" gives 784111777. The parser is libcurl's, so the first call may
// load the library, and without it every date gives none.
std::optional<std::time_t> WebResponse::ParseHttpDate(const std::string& text) {
    const Curl& lib = LoadCurl();
    if (!lib.ok())
        return std::nullopt;
    const std::time_t t = lib.getdate(text.c_str(), nullptr);
    if (t == -1)
        return std::nullopt;
    return t;
}

}  // namespace engine
