// Subscribers to one kind of notice, called in the order they subscribed.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace larkspur::fennel::util {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // The id to unsubscribe with; never 0.
    Id Subscribe(Handler handler) {
        const Id id = nextId_++;
        subscribers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(Id id) {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }
    // A handler may subscribe or unsubscribe as it runs; the notice goes to those subscribed when it
    // was raised and still subscribed when their turn comes.
    void Invoke(Args... args) {
        std::vector<Id> ids;
        for (const auto& s : subscribers_)
            ids.push_back(s.first);
        for (Id id : ids) {
            for (auto& s : subscribers_) {
                if (s.first == id) {
                    Handler handler = s.second;  // a copy: the list may change under the call
                    handler(args...);
                    break;
                }
            }
        }
    }
    std::size_t Count() const { return subscribers_.size(); }

private:
    std::vector<std::pair<Id, Handler>> subscribers_;  // in subscription order
    Id nextId_ = 1;
};

}  // namespace larkspur::fennel::util
