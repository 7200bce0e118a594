// Hands a callback raised on another thread over to the main loop, which runs it on its next check.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Waits.h"

// T is the event-argument type. Construct and destroy on the engine's thread (callbacks are checked
// per engine); Handle from any thread.
template <class T>
class ThreadCallback {
public:
    using Handler = std::function<void(const void* sender, const T& args)>;

    // Registers the new callback for CheckRoutine.
    explicit ThreadCallback(Handler handler) : handler_(std::move(handler)) { List().push_back({this, alive_}); }
    ThreadCallback(const ThreadCallback&) = delete;
    ThreadCallback& operator=(const ThreadCallback&) = delete;

    // Records the call for the next Check, replacing one not yet delivered; a null sender clears it.
    void Handle(const void* sender, T args) {
        std::lock_guard lock(lock_);
        pending_.reset();
        if (sender)
            pending_.emplace(Call{sender, std::move(args)});
    }

    // Runs the recorded call, if any. Taking it out under the lock is what makes each call run once.
    void Check() {
        std::optional<Call> call;
        {
            std::lock_guard lock(lock_);
            call.swap(pending_);
        }
        if (call)
            handler_(call->sender, call->args);
    }

    // Forever: checks every living callback in construction order, forgets the dead ones, then waits
    // waitTime seconds of unscaled time. Start it on a component that lives for the whole run.
    static engine::Routine CheckRoutine(double waitTime) {
        while (true) {
            // By index: a handler may construct new callbacks.
            std::vector<Entry>& list = List();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!list[i].alive.expired())
                    list[i].callback->Check();
            std::erase_if(list, [](const Entry& e) { return e.alive.expired(); });
            co_await engine::WaitForSecondsRealtime(waitTime);
        }
    }

private:
    struct Call {
        const void* sender;  // never null
        T args;
    };
    struct Entry {
        ThreadCallback* callback;          // valid while alive has not expired
        std::weak_ptr<const void> alive;
    };

    struct Registry {
        std::vector<Entry> list;  // the engine's thread only
    };
    static std::vector<Entry>& List() { return engine::Engine::Required("ThreadCallback").Service<Registry>().list; }

    Handler handler_;
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);  // expires with this callback
    std::mutex lock_;
    std::optional<Call> pending_;  // guarded by lock_
};
