// The libcurl transport: the only code that includes curl.
#include <atomic>
#include <mutex>

#include <curl/curl.h>

#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

struct Transfer {
    const WebLimits* limits;
    const std::atomic<bool>* aborted;
    WebResponse response;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.response.body.size() + n > t.limits->maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // ends the transfer
    }
    t.response.body.append(data, n);
    return n;
}

// Each answer of a redirect chain starts with its status line; only the last one's headers stay.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->aborted->load() ? 1 : 0;
}

class CurlTransport final : public WebTransport {
public:
    CurlTransport() {
        static std::once_flag once;  // libcurl's own process-wide start-up
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    WebResponse Perform(Method method, const std::string& url, const WebLimits& limits) override {
        Transfer t{&limits, &aborted_, {}};
        CURL* curl = curl_easy_init();
        if (!curl) {
            t.response.error = "could not start a transfer";
            return t.response;
        }
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Nothing but the web, also where a redirect points.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: time-outs without SIGALRM
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (method == Method::Head)
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);

        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.response.responseCode);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK) {
            t.response.error = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? "the answer is larger than allowed"
                               : aborted_                                    ? "aborted"
                               : errorText[0]                                ? errorText
                                                                             : curl_easy_strerror(code);
            t.response.body.clear();
        }
        return t.response;
    }

    void Abort() override { aborted_ = true; }

private:
    std::atomic<bool> aborted_ = false;
};

}  // namespace

std::unique_ptr<WebTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

std::optional<std::time_t> WebResponse::ParseHttpDate(const std::string& text) {
    const std::time_t t = curl_getdate(text.c_str(), nullptr);
    if (t == -1)
        return std::nullopt;
    return t;
}

}  // namespace engine
