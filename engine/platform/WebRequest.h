// An HTTP GET or HEAD, run off the main thread and answered on it: the answer is in place at the
// start of a frame, so a routine waits for it with
//   auto request = engine::WebRequest::Get(url);
//   co_await request->Done();
// Only http and https are spoken, redirects included; TLS peers are verified; a body over the size
// cap or a transfer over the time-out fails. The transfer itself is a WebTransport (libcurl unless
// one is set), one per engine; requests still running when the engine goes are aborted.
#pragma once
#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Waits.h"

namespace engine {

class Engine;

struct WebResponse {
    // A transfer error ("Could not connect to server"); empty when an HTTP answer came, whatever
    // its code.
    std::string error;
    long responseCode = 0;
    // Of the last answer, after redirects; names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // empty for a HEAD

    bool NetworkError() const { return !error.empty(); }
    // The first header of that name, compared without case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    // An HTTP date ("Wed, 21 Oct 2015 07:28:00 GMT") as UTC seconds, or none when it does not read.
    static std::optional<std::time_t> ParseHttpDate(const std::string& text);
};

struct WebLimits {
    long timeoutMs = 20000;              // the whole transfer
    long connectTimeoutMs = 10000;
    std::size_t maxBodyBytes = 8u << 20;  // promotion pictures are far smaller
    int maxRedirects = 5;
};

// Does one transfer, on a worker thread. Abort may be called from the main thread meanwhile.
class WebTransport {
public:
    enum class Method : int { Get = 0, Head = 1 };
    virtual ~WebTransport() = default;
    virtual WebResponse Perform(Method method, const std::string& url, const WebLimits& limits) = 0;
    // Makes running and later transfers end soon with an error.
    virtual void Abort() = 0;
};

// libcurl, restricted to http and https.
std::unique_ptr<WebTransport> MakeCurlTransport();

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Method = WebTransport::Method;

    // Made and sent at once on the current engine's workers.
    static std::shared_ptr<WebRequest> Get(std::string url) { return Send(Method::Get, std::move(url)); }
    static std::shared_ptr<WebRequest> Head(std::string url) { return Send(Method::Head, std::move(url)); }
    static std::shared_ptr<WebRequest> Send(Method method, std::string url);

    // The engine's transport and limits (tests shorten the time-out); for requests sent later.
    static void SetTransport(Engine& engine, std::unique_ptr<WebTransport> transport);
    static void SetLimits(Engine& engine, WebLimits limits);

    const std::string& url() const { return url_; }
    Method method() const { return method_; }
    // Main thread: the answer has arrived.
    bool isDone() const { return done_; }
    // Main thread, once done.
    const WebResponse& response() const { return response_; }
    // To co_await in a routine; it holds the request alive while waiting.
    WaitUntil Done() {
        return WaitUntil([self = shared_from_this()] { return self->done_; });
    }

    WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

private:
    friend class WebWorkers;
    Method method_;
    std::string url_;
    bool done_ = false;
    WebResponse response_;
};

}  // namespace engine
