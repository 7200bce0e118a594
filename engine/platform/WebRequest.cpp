/*
 * Runs each request on a thread of its own and hands the response back through the engine's
 * main-thread queue. Send creates the request and passes it to the engine's WebWorkers service,
 * whose thread calls the transport and posts a closure that fills in response_ and done_. As that
 * closure is what writes both fields, they need no lock.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

// The engine's downloads: a thread per request, all joined (after an abort) when the engine goes, so
// that no answer is posted to an engine that no longer exists.
class WebWorkers {
public:
    ~WebWorkers() {
        transport_->Abort();
        for (Job& job : jobs_)
            job.thread.join();
    }

    void Start(Engine& engine, const std::shared_ptr<WebRequest>& request) {
        Reap();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        // Transport and limits are captured by value: replacing them later leaves this request as
        // it was, and the old transport lives until its last thread lets go.
        jobs_.push_back({std::thread([&engine, request, transport = transport_, limits = limits_, finished] {
                             WebResponse response = transport->Perform(request->method_, request->url_, limits);
                             engine.PostToMainThread([request, r = std::move(response)]() mutable {
                                 request->response_ = std::move(r);
                                 request->done_ = true;
                             });
                             *finished = true;
                         }),
                         finished});
    }

    std::shared_ptr<WebTransport> transport_ = MakeCurlTransport();
    WebLimits limits_;

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Reap() {
        std::erase_if(jobs_, [](Job& job) {
            if (!*job.finished)
                return false;
            // The flag is the thread's last step, so this join hardly waits. It can't be left out:
            // destroying a joinable std::thread, or assigning over one, terminates the program.
            job.thread.join();
            return true;
        });
    }
    std::vector<Job> jobs_;
};

std::shared_ptr<WebRequest> WebRequest::Send(Method method, std::string url) {
    Engine* engine = Engine::Current();
    assert(engine && "WebRequest needs a running engine to answer on");
    auto request = std::make_shared<WebRequest>(method, std::move(url));
    engine->Service<WebWorkers>().Start(*engine, request);
    return request;
}

void WebRequest::SetTransport(Engine& engine, std::unique_ptr<WebTransport> transport) {
    engine.Service<WebWorkers>().transport_ = std::move(transport);
}

void WebRequest::SetLimits(Engine& engine, WebLimits limits) { engine.Service<WebWorkers>().limits_ = limits; }

std::string WebResponse::GetResponseHeader(std::string_view name) const {
    const auto same = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    // When a header name occurs twice, the earlier one wins.
    for (const auto& [n, v] : headers)
        if (same(n, name))
            return v;
    return {};
}

}  // namespace engine
